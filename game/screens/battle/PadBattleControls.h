#pragma once
#include <cstddef>

#include <glm/vec2.hpp>

#include "engine/ui/FocusFrame.h"

namespace TarnGame {

class ArmController;
class FightView;

// The fight played with a game controller. The left stick or the d-pad walks the
// hero (through the HUD's walking, as the touch zones do); the right stick turns
// his bow, which keeps the last direction it was given; the right trigger pulled
// and let go looses the arrow that way, as a tap on the field would; the shoulder
// buttons move a frame along the summon bar and A presses the framed button. The
// frame shows while a pad is plugged in.
class PadBattleControls {
public:
    static constexpr float kDeadZone = 0.35f;
    static constexpr float kTriggerPull = 0.5f;   // the trigger counts as pulled past this...
    static constexpr float kTriggerLetGo = 0.3f;  // ...and as let go below this
    static constexpr float kRestAngle = 30.0f;    // degrees above level, before the stick is used

    PadBattleControls();

    // -1 back, 1 forward, 0 standing.
    static int WalkDirection();

    // `inFront`: no screen covers the fight (a pause or result screen keeps the pad).
    void Update(FightView& view, bool inFront);
    std::size_t Selected() const { return selected_; }
    const engine::FocusFrame& SelectionFrame() const { return frame_; }

private:
    void Aim(ArmController* arm);
    void Draw(ArmController* arm);
    void Select(FightView& view);

    glm::vec2 aim_;
    bool aiming_ = false;
    bool drawing_ = false;
    std::size_t selected_ = 0;
    engine::FocusFrame frame_;
};

}  // namespace TarnGame
