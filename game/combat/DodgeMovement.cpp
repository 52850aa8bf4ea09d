#include "game/combat/DodgeMovement.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"

namespace TarnGame::StrategyGameKit {

namespace {

engine::Sequence IdleAfter(Character* owner, float seconds) {
    engine::Ref<Character> character(owner);
    co_await engine::WaitSeconds{seconds};
    if (character) character->SwitchToIdleMovement(0);
}

}  // namespace

Movement* DodgeMovement::Init(Character* owner) { return Movement::Init(owner); }

void DodgeMovement::OnEnable() {
    HearResult<&DodgeMovement::ReturnIdle>(this, true);
}

void DodgeMovement::OnDisable() {
    HearResult<&DodgeMovement::ReturnIdle>(this, false);
}

void DodgeMovement::ReturnIdle(engine::Object*, const TarnEventArgs&) {
    if (character) character->SwitchToIdleMovement(0);
}

void DodgeMovement::GainingControl() {
    Character* owner = character.Get();
    if (!owner) return;
    // A dodge begun after the battle is decided hands over to idle at once; the
    // set-up below still runs, as it always has.
    if (const Battlefield* field = Battlefield::Current(); field && field->GameOver())
        owner->SwitchToIdleMovement(0);
    forwardDodge = StrategyGameData::Instance->aiConfig.Get(owner->AIID).forward;
    owner->SetState(CharacterState::DODGE);
    theta = engine::Random::Range(-90.0f, 90.0f);
    StartSequence(IdleAfter(owner, dodgeDistance / owner->CharacterData()->speed_back));
}

bool DodgeMovement::LosingControl() {
    // The dodge's own end: whatever took over (a hit, an attack, death) keeps control.
    StopAllSequences();
    return false;
}

bool DodgeMovement::DoMove() {
    Character* owner = character.Get();
    owner->RunCD(nullptr);
    speed = owner->CharacterData()->speed_back * engine::Time::DeltaTime();
    const Direction facing = owner->CurrentHorizontalDirection;
    if (facing != Direction::Left && facing != Direction::Right) return true;
    const float radians = glm::radians(theta);
    // Forward while facing right, or backward while facing left, is rightward.
    const bool rightward = (facing == Direction::Right) == forwardDodge;
    const float x = speed * std::cos(radians);
    owner->Translate(rightward ? x : -x, speed * std::sin(radians));
    return true;
}

StrategyGameKit::AnimationState DodgeMovement::AnimationState() const {
    return forwardDodge ? StrategyGameKit::AnimationState::MOBILE1 : StrategyGameKit::AnimationState::BACK;
}

}  // namespace TarnGame::StrategyGameKit
