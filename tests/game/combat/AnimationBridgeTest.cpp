/*
 * Checks how a combat state ends up as a playing skeleton animation. The first test feeds pairs of
 * states straight into the event arguments; the others go through a spawned unit, whose
 * SetAnimationState reaches the SkeletonAnimation below its node. Those step one frame after
 * spawning before they look the player up, and the last one follows an animation event back into
 * the unit's own state.
 */
#include "CombatFixture.h"
#include "game/combat/AnimationBridge.h"
#include "skeleton/SkeletonAnimation.h"

namespace combattest {
namespace {

using AnimationBridgeTest = CombatTest;

TEST(AnimationEventArgsTest, LoopsExactlyForIdleAndWalking) {
    AnimationEventArgs args(AnimationState::IDLE0);
    args.UpdateAnimationEventArgs(AnimationState::MOBILE0, AnimationState::IDLE0);
    EXPECT_TRUE(args.Loop);
    EXPECT_EQ(args.PreviousState, AnimationState::IDLE0);
    args.UpdateAnimationEventArgs(AnimationState::BACK, AnimationState::MOBILE0);
    EXPECT_FALSE(args.Loop) << "although the bridge plays BACK looping";
    args.UpdateAnimationEventArgs(AnimationState::ATTACK0, AnimationState::BACK);
    EXPECT_FALSE(args.Loop);
    EXPECT_EQ(AnimationStateExtensions::AsString(AnimationState::MOBILE1), "MOBILE1");
    EXPECT_EQ(AnimationStateExtensions::AsString(AnimationState::IDLE0), "IDLE0");
}

TEST_F(AnimationBridgeTest, StatesBecomeNamedAnimations) {
    Character* unit = Spawn("201", TeamType::Player, {0, -2, 0});
    engine.StepFrames(1);
    auto* player = unit->GetNode()->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    EXPECT_EQ(unit->AnimationBridge(), unit->animationBridge.Get());
    // NONE falls back to the looping IDLE0 animation, so a unit without a state still plays
    // something.
    unit->SetAnimationState(AnimationState::NONE);
    EXPECT_EQ(player->AnimationName(), "IDLE0");
    EXPECT_TRUE(player->Loop());
    unit->SetAnimationState(AnimationState::BACK);
    EXPECT_EQ(player->AnimationName(), "BACK");
    EXPECT_TRUE(player->Loop());
    unit->IsDead = true;
    unit->SetAnimationState(AnimationState::MOBILE0);
    EXPECT_EQ(player->AnimationName(), "DIE") << "a dead character shows its death whatever the state";
    EXPECT_FALSE(player->Loop());
}

TEST_F(AnimationBridgeTest, DeadEventRecyclesTwoSecondsLater) {
    Character* unit = Spawn("201", TeamType::Player, {0, -2, 0});
    engine.StepFrames(1);
    auto* player = unit->GetNode()->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    unit->IsDead = true;
    unit->SetAnimationState(AnimationState::DEATH);  // "DIE": its "dead" event at 0.5 s
    // Rounds to 23 frames, or 0.511 s, which carries playback just past the event. The next wait
    // ends at about 2.42 s, short of 0.5 s + 2 s, and the last one at about 2.62 s, beyond it.
    Seconds(0.5f);
    ASSERT_EQ(player->AnimationName(), "DIE");
    const CharacterState before = unit->State();
    Seconds(1.9f);
    EXPECT_EQ(unit->State(), before);
    Seconds(0.2f);
    EXPECT_EQ(unit->State(), CharacterState::Recycle);
}

}  // namespace
}  // namespace combattest
