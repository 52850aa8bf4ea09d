/*
 * Moves characters that are thrown up, getting up or jumping, one step per DoMove call. The
 * knock-up and the jump share the same helpers: StartJump fixes the launch speed and the peak,
 * RiseOrFall sets the vertical speed for the frame, and DoMove then applies it as a translation. A
 * knock-up ends by setting the STANDUP state; standing up ends by timer, with the GROUND state.
 * The jumpStart flag allows one launch per spell of control and is cleared when control is lost.
 */
#include "game/combat/AirborneMovements.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/resources/TemplateReader.h"
#include "game/combat/Character.h"
#include "game/framework/TimeManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame::StrategyGameKit {

namespace {

// The smallest upward step a rising character takes in one frame.
constexpr float kMinimumRise = 0.001f;

// Starts a jump to `height` above the character: the launch speed that reaches it.
void StartJump(Character& owner, float height, float& initialVelocity, float& peak, bool& jumpStart) {
    // Gravity must be negative for the root to be real. With gravity -10 and height 5 the launch
    // speed is sqrt(100) = 10.
    initialVelocity = std::sqrt(-2.0f * owner.Gravity() * height);
    jumpStart = true;
    peak = owner.GetNode()->Position().y + height;
    owner.SetVelocityY(initialVelocity);
}

// The vertical velocity of a character in the air this frame.
void RiseOrFall(Character& owner, float peak, float frameTime) {
    const float g = owner.Gravity();
    const float vy = owner.Velocity().y;
    const float y = owner.GetNode()->Position().y;
    // Once the character falls or has reached the peak, gravity is simply added up frame by frame.
    // Below the peak the speed is instead derived from the height still missing, so the rise aims
    // at the peak whatever the frame times: with gravity -10 and 1.25 to go it is sqrt(25) = 5.
    if (vy < 0.0f || y >= peak) {
        owner.SetVelocityY(vy + g * frameTime);
        return;
    }
    float rising = std::sqrt(-2.0f * g * (peak - y));
    // Close to the peak the computed speed tends to zero, so a least step is enforced: at a frame
    // time of 0.02 the speed becomes at least 0.05. The test for zero frame time avoids a division
    // by zero.
    if (frameTime > 0.0f && rising * frameTime < kMinimumRise) rising = kMinimumRise / frameTime;
    owner.SetVelocityY(rising);
}

void MoveAlong(Character& owner, Direction direction, float speed, float frameTime) {
    if (direction == Direction::Right) {
        owner.SetVelocityX(speed);
        owner.Translate(speed * frameTime, 0.0f);
    } else if (direction == Direction::Left) {
        owner.SetVelocityX(-speed);
        owner.Translate(-speed * frameTime, 0.0f);
    } else {
        owner.SetVelocityX(0.0f);
    }
}

engine::Sequence StandAfter(Character* owner, float seconds) {
    engine::Ref<Character> unit(owner);
    co_await engine::WaitSeconds{seconds};
    // The character may be gone after the wait, hence the test on the reference.
    if (unit) unit->SetState(CharacterState::GROUND);
}

engine::Sequence MoveFrontAfter(StandUpMovement* movement, float seconds) {
    co_await engine::WaitSeconds{seconds};
    movement->moveFront = true;
}

}  // namespace

// Knock-up ------------------------------------------------------------------------

bool BlastUpMovement::LosingControl() {
    jumpStart = false;
    return false;
}

bool BlastUpMovement::DoMove() {
    Character* owner = character.Get();
    if (!owner) return true;
    const float frameTime = TimeManager::FrameTime();
    if (!jumpStart) StartJump(*owner, blastHeight, initialVelocity, expectedJumpPeak, jumpStart);
    MoveAlong(*owner, static_cast<Direction>(direction), speed, frameTime);
    // Right after the launch the character can still count as grounded. The upward speed tells
    // this frame from a landing; without it the knock-up would end before it left the ground.
    const bool rising = owner->Velocity().y > 0.0f;
    if (!owner->Grounded() || rising) {
        RiseOrFall(*owner, expectedJumpPeak, frameTime);
    } else {
        owner->SetVelocityY(0.0f);
        // A character killed in the air lands too, but must stay DEAD and not get up.
        if (owner->State() != CharacterState::DEAD) owner->SetState(CharacterState::STANDUP);
    }
    owner->Translate(0.0f, owner->Velocity().y * frameTime);
    return true;
}

void BlastUpMovement::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    speed = reader.Get<float>(fields, "speed", speed);
    blastHeight = reader.Get<float>(fields, "blastHeight", blastHeight);
    direction = reader.Get<std::int32_t>(fields, "direction", direction);
}

// Standing up -----------------------------------------------------------------------

void StandUpMovement::GainingControl() {
    Character* owner = character.Get();
    if (!owner) return;
    skeleton::SkeletonAnimation* player = owner->bodySkeleton.Get();
    if (!player) player = owner->GetNode()->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    // The GROUND state follows when the current clip has played out, or after a wait of zero
    // seconds if there is no skeleton to ask.
    StartSequence(StandAfter(owner, player ? player->CurrentDuration() : 0.0f));
    const float x = GetNode()->Position().x;
    finalPosition = owner->TeamType() == TeamType::Player ? x + moveFrontDistance : x - moveFrontDistance;
    lerpPosition = x;
    StartSequence(MoveFrontAfter(this, 0.45f));
}

bool StandUpMovement::LosingControl() {
    moveFront = false;
    return false;
}

bool StandUpMovement::DoMove() {
    if (!moveFront) return true;
    // Covers a fifth of the remaining way per call, so the step shrinks and depends on the number
    // of frames: from 0 towards 2.5 it goes 0.5, 0.9, 1.22. The position is kept in lerpPosition,
    // so x changes made elsewhere are overwritten.
    lerpPosition += (finalPosition - lerpPosition) * 0.2f;
    glm::vec3 at = GetNode()->Position();
    at.x = lerpPosition;
    GetNode()->SetPosition(at);
    return true;
}

// Jumping ------------------------------------------------------------------------------

bool AirMovement::LosingControl() {
    jumpStart = false;
    return false;
}

bool AirMovement::DoMove() {
    Character* owner = character.Get();
    if (!owner) return true;
    const float frameTime = TimeManager::FrameTime();
    // jumpStart stays true after the landing, so a second jump has to wait until control was lost
    // and regained.
    if (Enabled() && owner->State() == CharacterState::AIR && owner->Grounded() && !jumpStart)
        StartJump(*owner, jumpHeight, initialVelocity, expectedJumpPeak, jumpStart);
    MoveAlong(*owner, owner->CurrentHorizontalDirection, speed, frameTime);
    const bool rising = owner->Velocity().y > 0.0f;
    if (!owner->Grounded() || rising)
        RiseOrFall(*owner, expectedJumpPeak, frameTime);
    else if (!jumpStart)
        owner->SetVelocityY(0.0f);
    owner->Translate(0.0f, owner->Velocity().y * frameTime);
    return true;
}

void AirMovement::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    speed = reader.Get<float>(fields, "speed", speed);
    jumpHeight = reader.Get<float>(fields, "jumpHeight", jumpHeight);
}

}  // namespace TarnGame::StrategyGameKit
