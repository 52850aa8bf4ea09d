/*
 * Turns controller input into walking, aiming, shooting and summoning. Update finds the hero's
 * arm, then runs Aim, Draw and Select in that order, so a released trigger shoots along the
 * direction read in the same frame. The arm may be null throughout: stick, trigger and selection
 * state still advance, and only the calls on the arm are left out. WalkDirection stands apart, as
 * it is static and keeps no state.
 */
#include "game/screens/battle/PadBattleControls.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Input.h"
#include "game/battle/ArmController.h"
#include "game/battle/FightSceneManager.h"
#include "game/combat/Character.h"
#include "game/screens/battle/CombatPlayerItem.h"
#include "game/screens/battle/FightView.h"

namespace TarnGame {

using engine::Input;
using engine::PadAxis;
using engine::PadButton;

// Starts with a unit vector, about (0.87, 0.5) for 30 degrees, so a shot before the stick is
// touched has a valid direction.
PadBattleControls::PadBattleControls()
    : aim_(std::cos(glm::radians(kRestAngle)), std::sin(glm::radians(kRestAngle))) {}

// Left is tested first and wins if both directions are held.
int PadBattleControls::WalkDirection() {
    const float stick = Input::GetPadAxis(PadAxis::LeftX);
    if (Input::GetPadButton(PadButton::DpadLeft) || stick <= -kDeadZone) return -1;
    if (Input::GetPadButton(PadButton::DpadRight) || stick >= kDeadZone) return 1;
    return 0;
}

void PadBattleControls::Update(FightView& view, bool inFront) {
    const FightSceneManager* flow = FightSceneManager::Instance();
    StrategyGameKit::Character* hero = flow ? flow->Player() : nullptr;
    ArmController* arm = hero ? hero->GetNode()->GetComponent<ArmController>() : nullptr;
    // An arm being destroyed or without weapon data is treated as no arm at all.
    if (arm && (arm->IsDestroying() || !arm->weaponData)) arm = nullptr;
    if (!inFront || !Input::PadConnected()) {
        // Forgetting the pull means that a trigger let go behind another screen looses nothing
        // afterwards.
        drawing_ = false;
        frame_.Hide();
        return;
    }
    Aim(arm);
    Draw(arm);
    Select(view);
}

void PadBattleControls::Aim(ArmController* arm) {
    const glm::vec2 stick{Input::GetPadAxis(PadAxis::RightX), Input::GetPadAxis(PadAxis::RightY)};
    // The dead zone is round: (0.3, 0.3) has length 0.42 and counts as aiming, though neither axis
    // reaches 0.35.
    if (glm::length(stick) < kDeadZone) {
        // Let go of the stick: the arms go back to the body's animation, the aim is kept.
        if (aiming_ && arm) arm->StopAiming();
        aiming_ = false;
        return;
    }
    aim_ = glm::normalize(stick);
    aiming_ = true;
    if (arm) arm->AimAlong(aim_);
}

// The gap between the two thresholds keeps a trembling trigger from firing repeatedly. Readings of
// 0.6, 0.4 and 0.25 start the pull, hold it and loose one arrow.
void PadBattleControls::Draw(ArmController* arm) {
    const float trigger = Input::GetPadAxis(PadAxis::RightTrigger);
    if (!drawing_) {
        drawing_ = trigger > kTriggerPull;
        return;
    }
    if (trigger >= kTriggerLetGo) return;
    drawing_ = false;
    if (arm) arm->LooseAlong(aim_);
}

void PadBattleControls::Select(FightView& view) {
    const auto& buttons = view.Buttons();
    if (buttons.empty()) {
        frame_.Hide();
        return;
    }
    // The bar may have shrunk since the last frame.
    if (selected_ >= buttons.size()) selected_ = buttons.size() - 1;
    if (Input::GetPadButtonDown(PadButton::RightShoulder)) selected_ = (selected_ + 1) % buttons.size();
    // The size is added before subtracting because the index is unsigned: from 0 of 4 buttons, (0
    // + 4 - 1) % 4 gives 3.
    if (Input::GetPadButtonDown(PadButton::LeftShoulder)) selected_ = (selected_ + buttons.size() - 1) % buttons.size();
    if (Input::GetPadButtonDown(PadButton::A)) view.PressButton(selected_);
    CombatPlayerItem* item = buttons[selected_].Get();
    frame_.Show(item ? item->GetNode() : nullptr, engine::Engine::Current().Timing().UnscaledTime());
}

}  // namespace TarnGame
