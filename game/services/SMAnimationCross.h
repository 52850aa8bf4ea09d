#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PixelateTransition.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace TarnGame {

// The game's own scene change (kind Cross): two doors swing shut over the pixelating,
// darkening picture while a spinner turns, and open again on the new scene. The doors
// are an animator's states "CrossAniON" (closing, with the loading node shown) and
// "CrossAniOFF" (opening, loading hidden); once the opening has played through, the
// effect removes itself. Its pixelate and fade times keep the defaults of the
// pixelate transition (50, 0, 2, 1.5, 0.5) unless the template sets them.
class SMAnimationCross : public engine::ComponentT<SMAnimationCross, engine::PixelateTransition> {
public:
    static constexpr const char* kDoorClose = "CrossAniON";
    static constexpr const char* kDoorOpen = "CrossAniOFF";

    // Listed for the template; nothing reads them.
    std::vector<engine::Ref<engine::Node>> objShowArray;
    engine::Ref<engine::Node> loadTran;
    engine::Ref<engine::Animator> doorAnimator;
    engine::Ref<engine::Node> lodingObj;
    bool showCircle = true;
    // Turns of the spinner a second.
    float spinnerSpeed = 1.0f;

    void ShowLoadingCircle(bool show) { showCircle = show; }

    void Awake() override;
    void Update() override;
    // Fields: those of PixelateTransition, spinnerSpeed.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

protected:
    void Prepare(Phase phase) override;

private:
    // The door, the loading node and the spinner, found by their paths.
    void FindParts();

    float spinAngle_ = 0.0f;
};

}  // namespace TarnGame
