#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/EaseCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// What a tween drives, as up to four numbers (a position, a scale, a colour, a fill).
struct TweenChannel {
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
};

// One running tween: from its start value to its end over a duration, eased, after
// an optional delay, once or in loops, on game or real time. It stops without a
// word when the node or component it drives is destroyed. The Tweens module owns it.
class Tween {
public:
    Tween(TweenChannel channel, glm::vec4 to, float duration, Ref<Node> node, Ref<Component> component);

    // Advances by `seconds`; false once the tween is over (completed or killed).
    bool Advance(float seconds);
    void Kill(bool complete);
    bool IsAlive() const { return !dead_; }
    bool TargetGone() const;
    // Drives this node or one of its components.
    bool Drives(const Node* node) const;

    // Settings, normally made through TweenHandle before the first frame.
    EaseCurve curve;
    float delay = 0.0f;
    int loops = 1;  // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    bool hasFrom = false;
    glm::vec4 from{0.0f};
    float jumpHeight = 0.0f;
    int jumpCount = 0;
    std::function<void()> onComplete;
    Ref<Node> targetNode;

private:
    void Begin();
    void Apply(float loopProgress);

    TweenChannel channel_;
    glm::vec4 to_;
    float duration_;
    Ref<Component> targetComponent_;
    bool nodeLinked_;
    bool componentLinked_;
    float elapsed_ = 0.0f;
    int completedLoops_ = 0;
    bool started_ = false;
    bool dead_ = false;
};

// A caller's hold on a tween, for settings and control; reads as dead once the
// tween is over. Setters return the handle for chaining.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // True runs the tween on real time, so a paused game (time scale 0) does not stop it.
    TweenHandle& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Starts from this value instead of the target's value when the tween begins.
    TweenHandle& From(const glm::vec4& value);
    TweenHandle& From(const glm::vec3& value) { return From(glm::vec4(value, 0.0f)); }
    TweenHandle& From(float value) { return From(glm::vec4(value)); }
    TweenHandle& OnComplete(std::function<void()> callback);
    // Adds `count` hops of `height` over the straight path (jump tweens).
    TweenHandle& SetJump(float height, int count);

    void Pause();
    void Play();
    // Stops the tween where it is; with `complete`, first puts it at its end and calls its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;
    bool IsPlaying() const;

private:
    Tween* Live() const;
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
