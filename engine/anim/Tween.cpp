/*
 * Moves a value from a start to an end through a pair of get and set functions, and gives callers
 * a handle on it. Each Advance uses up the delay, settles the start once in Begin, then writes the
 * value for the elapsed time through Apply, counting loops as they fill. A finished or killed
 * tween is only marked dead, and its handles ignore calls from then on.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The linked flags tell a target that was destroyed from one that was never given. They read the
// members because the parameters have been moved from.
Tween::Tween(TweenChannel channel, glm::vec4 to, float duration, Ref<Node> node, Ref<Component> component)
    : targetNode(std::move(node)), channel_(std::move(channel)), to_(to), duration_(std::max(0.0f, duration)),
      targetComponent_(std::move(component)),
      nodeLinked_(static_cast<bool>(targetNode)), componentLinked_(static_cast<bool>(targetComponent_)) {}

bool Tween::TargetGone() const {
    return (nodeLinked_ && !targetNode) || (componentLinked_ && !targetComponent_);
}

bool Tween::Drives(const Node* node) const {
    if (targetNode.Get() == node) return true;
    const Component* component = targetComponent_.Get();
    return component && component->GetNode() == node;
}

void Tween::Begin() {
    started_ = true;
    // The getter runs even when From gave the start. Relative is settled here, once: start 5 and
    // offset 3 give an end of 8.
    const glm::vec4 current = channel_.get();
    if (!hasFrom) from = current;
    if (relative) to_ += from;
}

bool Tween::Advance(float seconds) {
    if (dead_) return false;
    if (paused) return true;
    if (delay > 0.0f) {
        delay -= seconds;
        if (delay > 0.0f) return true;
        // The part of the frame past the delay goes into the tween: 0.3 of delay in a 0.5 frame
        // leaves 0.2.
        seconds = -delay;
        delay = 0.0f;
    }
    if (!started_) Begin();
    elapsed_ += seconds;
    // A tween of no duration makes one loop a frame, so endless ones cannot hang the frame.
    for (;;) {
        if (duration_ > 0.0f && elapsed_ < duration_) {
            Apply(elapsed_ / duration_);
            return true;
        }
        Apply(1.0f);
        ++completedLoops_;
        if (loops >= 0 && completedLoops_ >= loops) {
            // Marked dead before the callback, so a Kill from inside it returns at once and cannot
            // call it again.
            dead_ = true;
            if (onComplete) onComplete();
            return false;
        }
        // The next loop carries on from the last: 0 to 10 becomes 10 to 20.
        if (loopType == LoopType::Incremental) {
            const glm::vec4 step = to_ - from;
            from = to_;
            to_ += step;
        }
        if (duration_ <= 0.0f) {
            elapsed_ = 0.0f;
            return true;
        }
        // A long frame can finish several loops: 1.2 seconds at 0.5 each ends two and leaves 0.2,
        // written at progress 0.4.
        elapsed_ -= duration_;
    }
}

void Tween::Apply(float loopProgress) {
    const bool backwards = loopType == LoopType::Yoyo && completedLoops_ % 2 == 1;
    const float t = backwards ? 1.0f - loopProgress : loopProgress;
    glm::vec4 value;
    // The ends are written exactly, whatever the curve's arithmetic gives there.
    if (t >= 1.0f) value = to_;
    else if (t <= 0.0f) value = from;
    else value = from + (to_ - from) * curve.At(t);
    if (jumpCount > 0 && t > 0.0f && t < 1.0f) {
        // Hops follow plain progress, not the eased one. With 2 hops, t = 0.25 gives u = 0.5, the
        // full jumpHeight.
        const float hop = t * static_cast<float>(jumpCount);
        const float u = hop - std::floor(hop);
        value.y += 4.0f * jumpHeight * u * (1.0f - u);
    }
    channel_.set(value);
}

void Tween::Kill(bool complete) {
    if (dead_) return;
    if (complete && !TargetGone()) {
        if (!started_) Begin();
        if (loops >= 0) {
            // The number of the last loop decides where a yoyo ends: with 2 loops it runs
            // backwards and ends at from. Endless tweens stay where they are.
            completedLoops_ = std::max(0, loops - 1);
            Apply(1.0f);
        }
        dead_ = true;
        if (onComplete) onComplete();
        return;
    }
    dead_ = true;
}

// The raw pointer stays valid after the lock is released because the Tweens list owns the tween
// until its sweep.
Tween* TweenHandle::Live() const {
    auto tween = tween_.lock();
    return tween && tween->IsAlive() ? tween.get() : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Live()) t->curve = EaseCurve(ease);
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* t = Live()) t->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (Tween* t = Live()) {
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (Tween* t = Live()) t->unscaled = unscaledTime;
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* t = Live()) t->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::From(const glm::vec4& value) {
    if (Tween* t = Live()) {
        t->from = value;
        t->hasFrom = true;
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* t = Live()) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::SetJump(float height, int count) {
    if (Tween* t = Live()) {
        t->jumpHeight = height;
        t->jumpCount = std::max(0, count);
    }
    return *this;
}
void TweenHandle::Pause() {
    if (Tween* t = Live()) t->paused = true;
}
void TweenHandle::Play() {
    if (Tween* t = Live()) t->paused = false;
}
void TweenHandle::Kill(bool complete) {
    if (Tween* t = Live()) t->Kill(complete);
}
bool TweenHandle::IsActive() const { return Live() != nullptr; }
bool TweenHandle::IsPlaying() const {
    const Tween* t = Live();
    return t && !t->paused;
}

}  // namespace engine
