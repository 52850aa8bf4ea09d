#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "skeleton/Skeleton.h"

namespace skeleton {
namespace {
// A frame may cross this many loops of a very short animation; the rest are skipped.
constexpr int kMaxLoopsPerUpdate = 1000;
}  // namespace

float TrackEntry::AnimationTime() const {
    const float duration = Duration();
    if (duration <= 0.0f) return 0.0f;
    if (loop) return std::fmod(trackTime, duration);
    return std::min(trackTime, duration);
}

// Room for a frame's usual events up front, so that a crowd's first loops and
// strikes do not allocate in the middle of a battle.
constexpr std::size_t kEventReserve = 8;

AnimationState::AnimationState() {
    queue_.reserve(kEventReserve);
    delivering_.reserve(kEventReserve);
}

AnimationState::AnimationState(const AnimationState& other) : AnimationState() {
    current_ = other.current_;
    applied_ = other.applied_;
}

const TrackEntry* AnimationState::SetAnimation(const SkeletonData& data, std::string_view name, bool loop) {
    const Animation* animation = data.FindAnimation(name);
    if (!animation) {
        engine::Log::Warning("skeleton " + data.file + " has no animation '" + std::string(name) + "'");
        return Current();
    }
    return SetAnimation(animation, loop);
}

const TrackEntry* AnimationState::SetAnimation(const Animation* animation, bool loop) {
    if (!animation) return Current();
    if (current_.animation) Queue(Kind::End, current_);
    current_ = TrackEntry{};
    current_.animation = animation;
    current_.loop = loop;
    Queue(Kind::Start, current_);
    return &current_;
}

void AnimationState::ClearTracks() {
    if (current_.animation) Queue(Kind::End, current_);
    current_ = TrackEntry{};
}

void AnimationState::QueueEvents(const TrackEntry& entry, float from, float to, bool inclusive) {
    for (const EventKey& key : entry.animation->events) {
        if (key.time > to) break;
        if (key.time > from || (inclusive && key.time == from)) Queue(Kind::Event, entry, &key);
    }
}

void AnimationState::Update(float delta) {
    if (!current_.animation) return;
    TrackEntry& entry = current_;
    const bool first = !entry.updated;
    entry.updated = true;
    // All in float, the precision of the keys, so that an event and the
    // completion at the same moment agree on whether it has been reached.
    const float a = entry.trackTime;
    const float b = a + std::max(delta * entry.timeScale, 0.0f);
    entry.trackTime = b;
    const float duration = entry.Duration();

    if (duration <= 0.0f) {
        // An empty animation is over as soon as it starts.
        if (first) {
            QueueEvents(entry, 0.0f, 0.0f, true);
            Queue(Kind::Complete, entry);
        }
        return;
    }
    if (!entry.loop) {
        if (a >= duration && !first) return;
        QueueEvents(entry, a, std::min(b, duration), first);
        if (b >= duration) Queue(Kind::Complete, entry);
        return;
    }
    // Looping: walk each pass that the window (a, b] touches. The end of one pass
    // and the start of the next are the same moment: the old pass's last events,
    // then its completion, then the new pass's events at time 0.
    const auto firstPass = static_cast<long long>(std::floor(a / duration));
    for (long long pass = firstPass; pass - firstPass <= kMaxLoopsPerUpdate; ++pass) {
        const float start = static_cast<float>(pass) * duration;
        if (start > b) break;
        const float end = static_cast<float>(pass + 1) * duration;
        const bool inclusive = start > a || (first && pass == 0);
        QueueEvents(entry, std::max(a, start) - start, std::min(b, end) - start, inclusive);
        if (b >= end) Queue(Kind::Complete, entry);
    }
}

bool AnimationState::Apply(Skeleton& skeleton) {
    const Animation* animation = ApplySlots(skeleton);
    if (!animation) return false;
    skeleton.SetBonesToSetupPose();
    animation->ApplyBones(skeleton, current_.AnimationTime());
    return true;
}

const Animation* AnimationState::ApplySlots(Skeleton& skeleton) {
    if (!current_.animation) return nullptr;
    if (applied_ && applied_ != current_.animation) applied_->ResetKeyedSlots(skeleton);
    applied_ = current_.animation;
    current_.animation->ApplySlots(skeleton, current_.AnimationTime());
    return current_.animation;
}

void AnimationState::DrainEvents() {
    // A drain started by a listener leaves the work to the drain that is running.
    if (draining_) return;
    draining_ = true;
    while (!queue_.empty()) {
        delivering_.swap(queue_);
        for (const Queued& item : delivering_) {
            switch (item.kind) {
                case Kind::Start:
                    Start.Invoke(item.entry);
                    break;
                case Kind::Event:
                    EventFired.Invoke(item.entry, FiredEvent{item.key});
                    break;
                case Kind::Complete:
                    Complete.Invoke(item.entry);
                    break;
                case Kind::End:
                    End.Invoke(item.entry);
                    break;
            }
        }
        delivering_.clear();
    }
    draining_ = false;
}

}  // namespace skeleton
