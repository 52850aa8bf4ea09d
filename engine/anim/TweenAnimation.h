#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"

namespace engine {

// A tween authored on a template: what it drives on its node, the end value, the
// duration, ease, delay and loops, and whether it plays by itself. Scripts play
// or restart it by its id.
//
// Template fields: "id", "kind" (Move, LocalMove, MoveX, MoveY, MoveZ, LocalMoveX,
// LocalMoveY, LocalMoveZ, Jump, LocalJump, Scale, LocalRotate, Color, Fade,
// FillAmount), "to" (a number, a vector or a colour), "from" (optional: the start
// value, else the value the node has when the tween is first made), "relative",
// "duration", "delay", "ease", "loops" (-1 for ever), "loopType" (Restart, Yoyo,
// Incremental), "jumpPower", "jumpCount", "ignoreTimeScale", "autoplay".
class TweenAnimation : public ComponentT<TweenAnimation> {
public:
    TweenAnimation() = default;
    TweenAnimation(const TweenAnimation& other);

    std::string id;
    TweenKind kind = TweenKind::Move;
    glm::vec4 to{0.0f};
    bool hasFrom = false;
    glm::vec4 from{0.0f};
    bool relative = false;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float jumpPower = 1.0f;
    int jumpCount = 1;
    bool ignoreTimeScale = false;
    bool autoplay = true;

    // Plays from where it is when paused or not yet begun; starts over once it has finished.
    void Play();
    // Puts the target back to the start value and plays from there.
    void Restart();
    void Pause();
    // Stops and puts the target back to the start value.
    void Rewind();
    void Kill();
    bool IsPlaying() const { return tween_.IsPlaying(); }

    // The tween animations with `id` on `node`; the number found.
    static int PlayById(Node* node, std::string_view id);
    static int RestartById(Node* node, std::string_view id);
    static int PlayAll(Node* node);
    static int RestartAll(Node* node);

    void Start() override;
    void OnDestroy() override { Kill(); }
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    void CaptureStart();
    void SetTargetValue(const glm::vec4& value);
    void Build();

    TweenHandle tween_;
    bool captured_ = false;
    glm::vec4 start_{0.0f};
};

}  // namespace engine
