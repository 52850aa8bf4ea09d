// What must not outlive a death or a set-up: a dodge's timer, a standing
// unit's fall, the buffs a unit carried, a launch with no answer.
#include "HitFixture.h"
#include "game/combat/AnimationBridge.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/DeathMovement.h"
#include "game/combat/Projectile.h"

namespace combattest {
namespace {

using LeftoversTest = HitTest;

TEST_F(LeftoversTest, AUnitKilledWhileDodgingStaysDown) {
    Character* unit = Spawn("202", TeamType::Player, {0, -1.5f, 0});
    engine.StepFrames(5);
    unit->SwitchToDodgeMovement(3.0f);  // would end in 1.5 s
    Seconds(0.1f);
    unit->SwitchToDeathMovement(DamageInfo(), false);
    const glm::vec3 fell = unit->GetNode()->Position();
    Seconds(1.6f);
    EXPECT_EQ(unit->ActiveMovement(), static_cast<Movement*>(unit->Death())) << "the dodge's end does not raise the dead";
    EXPECT_NEAR(unit->GetNode()->Position().x, fell.x, 1e-4f);
    EXPECT_FALSE(unit->SwitchToGroundMovement()) << "nor does anything else";
}

TEST_F(LeftoversTest, ARagdollUnitKilledStandingStillFallsAndIsPutAway) {
    Character* victim = Foe("206", {3, -2, 0});
    engine.StepFrames(5);
    // Standing, it shows the state its ragdoll death uses too, so the death
    // changes no state of its own.
    victim->SetAnimationState(AnimationState::IDLE0);
    victim->SwitchToDeathMovement(DamageInfo(), false);
    ASSERT_EQ(victim->Death()->AnimationState(), AnimationState::IDLE0);
    Seconds(2.7f);  // "dead" comes 0.5 s into the fall, the recycling 2 s later
    EXPECT_EQ(victim->State(), CharacterState::Recycle);
}

TEST_F(LeftoversTest, BuffsEndWithTheirHolderAndUndoWhatTheyDid) {
    Character* foe = Foe("201", {20, -2, 0});
    Character* rusher = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* slowed = Spawn("200", TeamType::Player, {0, -1, 0});
    engine.StepFrames(5);
    const float walk = Record("200")->speed_forward;
    HitAt("30012", foe, BodyOf(rusher));
    HitAt("30010", foe, BodyOf(slowed));
    Seconds(1.6f);
    ASSERT_GT(Record("200")->speed_forward, walk);

    rusher->SwitchToDeathMovement(DamageInfo(), false);
    EXPECT_FLOAT_EQ(Record("200")->speed_forward, walk) << "the archetype slows down when the rusher falls";
    EXPECT_TRUE(rusher->buffList.empty());

    // A unit set up again (as from its pool) starts without the buffs of its last life.
    slowed->Initialize(TeamType::Player, Record("200"), CharacterState::IDLE_FIGHT);
    engine.StepFrames(1);
    EXPECT_FALSE(slowed->ContainsBuff(BuffType::SlowDown));
    EXPECT_EQ(slowed->GetNode()->GetComponent<Buff_SlowDown>(), nullptr);

    // A rush that goes with its node (the scene closing) undoes its rise as well.
    Character* second = Spawn("200", TeamType::Player, {0, -0.5f, 0});
    engine.StepFrames(5);
    HitAt("30012", foe, BodyOf(second));
    Seconds(1.6f);
    ASSERT_GT(Record("200")->speed_forward, walk);
    engine::Node::Destroy(second->GetNode());
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(Record("200")->speed_forward, walk);
}

TEST_F(LeftoversTest, AnAttackRightAfterOneOfTheSameAnimationStillEnds) {
    Character* foe = Foe("201", {2.5f, -2, 0});
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    engine.StepFrames(5);
    unit->SwitchToAttackMovement(false, foe, 0);
    engine.StepFrames(1);
    const AnimationState swing = unit->AnimationState();
    ASSERT_TRUE(swing == AnimationState::ATTACK0 || swing == AnimationState::ATTACK1);
    // The first swing is over, and the next one starts within the same frame,
    // before the character shows any other state.
    unit->GetNode()->GetComponentInChildren<AnimationBridge>(true)->StopAllSequences();
    unit->SwitchToGroundMovement();
    unit->SwitchToAttackMovement(false, foe, 0);
    Seconds(3.0f);
    EXPECT_NE(unit->State(), CharacterState::ATTACK) << "still swinging after 3 s";
}

TEST_F(LeftoversTest, AnArcWithNoAnswerKeepsTheShotsSpeedAndAngle) {
    ProjectileData data;
    data.speed = 12.0f;
    data.degree = 30.0f;
    const glm::vec3 at{1.0f, 2.0f, 0.0f};
    ProjectileAim::ChangeSpeedAndDegree(data, at, at, 0.2f);
    EXPECT_EQ(data.speed, 12.0f);
    EXPECT_EQ(data.degree, 30.0f);
    ProjectileAim::ChangeSpeedAndDegree(data, at, at + glm::vec3(4.0f, 1.0f, 0.0f), 0.2f);
    EXPECT_TRUE(std::isfinite(data.speed));
    EXPECT_NE(data.speed, 12.0f) << "a reachable target still sets the arc";
}

}  // namespace
}  // namespace combattest
