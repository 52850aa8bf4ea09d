/*
 * Holds a unit in idle and decides on gaining control whether it stays there. Fight idle with a
 * battle running passes straight on to walking; free idle, or a battle result heard through
 * KeepIdle, keeps the unit standing while DoMove still runs its cooldowns.
 */
#include "game/combat/IdleMovement.h"

#include "game/combat/Battlefield.h"
#include "game/combat/Character.h"
#include "game/framework/TarnEventManager.h"

namespace TarnGame::StrategyGameKit {

// Clearing keepIdle lets a unit initialised again after a result walk once more; idleType is left
// as it is.
Movement* IdleMovement::Init(Character* owner) {
    Movement::Init(owner);
    keepIdle = false;
    return this;
}

void IdleMovement::OnEnable() {
    HearResult<&IdleMovement::KeepIdle>(this, true);
}

void IdleMovement::OnDisable() {
    HearResult<&IdleMovement::KeepIdle>(this, false);
}

void IdleMovement::KeepIdle(engine::Object*, const TarnEventArgs&) { keepIdle = true; }

void IdleMovement::GainingControl() {
    Character* owner = character.Get();
    if (!owner) return;
    // Set before the possible switch below, so that the state of the next movement is not
    // overwritten.
    owner->SetState(idleType != 0 ? CharacterState::IDLE_FREE : CharacterState::IDLE_FIGHT);
    // Idle in a fight lasts one frame: where there are enemies to walk to, walk.
    const Battlefield* field = Battlefield::Current();
    if (field && field->PlayerTeam() && !keepIdle && idleType == 0) owner->SwitchToGroundMovement();
}

bool IdleMovement::DoMove() {
    character->RunCD(nullptr);
    return true;
}

StrategyGameKit::AnimationState IdleMovement::AnimationState() const {
    return idleType != 0 ? StrategyGameKit::AnimationState::IDLE1 : StrategyGameKit::AnimationState::IDLE0;
}

Movement* PlayerMovement::Init(Character* owner) {
    Movement::Init(owner);
    characterData = owner ? owner->CharacterDataShared() : nullptr;
    warning = false;
    return this;
}

}  // namespace TarnGame::StrategyGameKit
