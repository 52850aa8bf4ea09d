/*
 * Exercises a unit's attacks from the choice of one to what follows it: range by target class,
 * selection among attacks that are off cooldown, the timing and placing of damage boxes, and the
 * dodge that may come after. The tests spawn units from the fixture tables, then call
 * AttackMovement directly or step the engine and read the state back. Time passes in whole frames
 * of 1/45 s, so a delay shows its effect at the first frame that reaches it.
 */
#include "CombatFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/DamageBox.h"
#include "game/combat/DodgeMovement.h"
#include "game/framework/ResourceManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace combattest {
namespace {

using AttackTest = CombatTest;
constexpr std::int32_t kToGround = 2;

TEST_F(AttackTest, OneAttackUnitsRangeIsItsFirstDistanceForEveryClassItHits) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    AttackMovement& attacks = *unit->Attacks();
    ASSERT_EQ(attacks.attacksDataList.size(), 1u);
    // A class the unit can hit gives the attack's distance; -1 is the answer for a class it cannot
    // hit and for a unit that has no attacks, so callers must not take the result for a usable
    // range.
    EXPECT_EQ(attacks.GetAttackDistanceByTargetType(2), 1.5f);
    EXPECT_EQ(attacks.GetAttackDistanceByTargetType(6), 1.5f);
    EXPECT_EQ(attacks.GetAttackDistanceByTargetType(1), -1.0f) << "it cannot hit sky units";

    Character* unarmed = Spawn("201", TeamType::Player, {0, -2, 0});
    EXPECT_TRUE(unarmed->Attacks()->attacksDataList.empty()) << "a missing attack id is skipped";
    EXPECT_EQ(unarmed->Attacks()->GetAttackDistanceByTargetType(6), -1.0f);
}

TEST_F(AttackTest, SkillIsPreferredAndTwoNormalAttacksAreDrawnEvenly) {
    AttackMovement& skilled = *Spawn("203", TeamType::Player, {0, -2, 0})->Attacks();
    for (int i = 0; i < 20; ++i) {
        std::int32_t chosen = -1;
        ASSERT_TRUE(skilled.hasCDoverAttack(kToGround, chosen));
        EXPECT_EQ(chosen, 1);
    }
    AttackMovement& plain = *Spawn("202", TeamType::Player, {0, -2, 0})->Attacks();
    int second = 0;
    for (int i = 0; i < 1000; ++i) {
        std::int32_t chosen = -1;
        plain.hasCDoverAttack(kToGround, chosen);
        second += chosen == 1;
    }
    // An even draw over 1000 rounds has a standard deviation of about 16, so a tolerance of 60
    // allows nearly four of them and still fails a clearly lopsided choice.
    EXPECT_NEAR(second, 500, 60);

    plain.attacksDataList[0].currentCD = 0.5f;
    plain.attacksDataList[1].currentCD = 0.5f;
    // Starts at 7 so that reading -1 afterwards proves the failing call overwrote the index, not
    // that it left it alone.
    std::int32_t chosen = 7;
    EXPECT_FALSE(plain.hasCDoverAttack(kToGround, chosen));
    EXPECT_EQ(chosen, -1);
}

TEST_F(AttackTest, StartActiveCoolDownIsCountedDownWhileWalking) {
    Character* unit = Spawn("204", TeamType::Player, {0, -2, 0});
    RuntimeAttackData& attack = unit->Attacks()->attacksDataList[0];
    EXPECT_EQ(attack.currentCD, 3.0f);
    // 3 s at 45 frames a second is 135 frames. Taking 1e-3 off before rounding up keeps a float
    // result slightly above 135 from becoming 136, which would shift both checks by a frame.
    const int frames = static_cast<int>(std::ceil(3.0f / kFrame - 1e-3f));
    engine.StepFrames(frames - 1);
    EXPECT_FALSE(attack.Ready());
    engine.StepFrames(1);
    EXPECT_TRUE(attack.Ready());
    EXPECT_FALSE(Spawn("200", TeamType::Player, {0, -2, 0})->Attacks()->attacksDataList[0].currentCD > 0.0f)
        << "an attack that does not start active is ready at once";
}

TEST_F(AttackTest, SegmentDelaysCountFromThePreviousSegment) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* dummy = Spawn("201", TeamType::Opponent, {2, -2, 0});
    engine.StepFrames(5);
    unit->SwitchToAttackMovement(false, dummy, 0);
    auto& pools = TarnGame::ResourceManager::Instance();
    // A pool that cannot be found counts as no boxes in use, so the count also works before the
    // first box has been made.
    auto inUse = [&] {
        TarnGame::Pool* pool = pools.FindPool(DamageBox::kPoolName);
        return pool ? pool->ObjectsInUse() : 0;
    };
    std::vector<int> launches;  // frames at which a box appeared
    int seen = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        engine.StepFrames(1);
        const int boxes = inUse();
        // A launch shows as a rise over the previous frame's count. That works because the boxes
        // do not overlap: the first lives 0.1 s, about 5 frames from frame 9, and is gone long
        // before the second comes at frame 23.
        if (boxes > seen) launches.push_back(frame);
        seen = boxes;
    }
    // 0.2 s and 0.5 s after the attack started, at 45 frames a second.
    ASSERT_EQ(launches.size(), 2u);
    // 0.2 s is exactly 9 frames; 0.5 s is 22.5, so the second box appears at frame 23.
    EXPECT_EQ(launches[0], 9);
    EXPECT_EQ(launches[1], 23);
    EXPECT_EQ(inUse(), 0) << "each box goes back after its 0.1 s";
}

TEST_F(AttackTest, SecondSegmentIsPlacedByItsMirroredOffset) {
    Character* foe = Spawn("200", TeamType::Opponent, {5, -2, 0});
    auto record = StrategyGameData::Instance->attackDataConfig.damageBoxDataDictionary.at("20012");
    DamageBox* box = DamageBox::CreateDamageBox(nullptr, record, foe);
    ASSERT_NE(box, nullptr);
    // The owner at x 5 faces left, so a forward offset of 1 is subtracted and gives 4. The mask
    // names the side opposite to the owner's.
    EXPECT_EQ(box->GetNode()->Position(), glm::vec3(4, -2, 0)) << "one unit in front of a left-facing owner";
    EXPECT_EQ(box->layerMask, engine::LayerMask::GetMask({"Player"}));
}

TEST_F(AttackTest, DodgeRollsAreSpentPerTargetAndRefilledByANewOne) {
    Character* unit = Spawn("202", TeamType::Player, {0, -2, 0});
    Character* first = Spawn("201", TeamType::Opponent, {2, -2, 0});
    Character* second = Spawn("201", TeamType::Opponent, {2.5f, -2, 0});
    engine.StepFrames(5);
    AttackMovement& attacks = *unit->Attacks();
    // Starts an attack and judges its end at once, without playing it. True means the unit went
    // into a dodge, false that it returned to GROUND.
    auto attackAndFinish = [&](Character* target) {
        unit->SwitchToAttackMovement(false, target, 0);
        return attacks.FinishAttackJudge();
    };
    EXPECT_TRUE(attackAndFinish(first));
    EXPECT_EQ(unit->State(), CharacterState::DODGE);
    EXPECT_EQ(unit->Dodge()->dodgeDistance, 1.0f);
    EXPECT_TRUE(attackAndFinish(first));
    EXPECT_FALSE(attackAndFinish(first)) << "two rolls against one target";
    EXPECT_EQ(unit->State(), CharacterState::GROUND);
    EXPECT_TRUE(attackAndFinish(second)) << "a new target refills the budget";
}

TEST_F(AttackTest, DodgeLastsItsDistanceOverTheBackwardSpeed) {
    Character* unit = Spawn("202", TeamType::Player, {0, -1.5f, 0});
    engine.StepFrames(5);
    const float before = unit->GetNode()->Position().x;
    // One frame plus 63 make 1.42 s, still inside the dodge; 7 more reach 1.58 s, past its end.
    unit->SwitchToDodgeMovement(3.0f);  // speed_back 2: 1.5 s
    engine.StepFrames(1);
    EXPECT_EQ(unit->AnimationState(), AnimationState::BACK);
    EXPECT_LT(unit->GetNode()->Position().x, before) << "backward while facing right";
    Seconds(1.4f);
    EXPECT_EQ(unit->State(), CharacterState::DODGE);
    Seconds(0.15f);
    EXPECT_EQ(unit->State(), CharacterState::GROUND);
}

TEST_F(AttackTest, LaunchPointIsTheTemplatesLaunchBone) {
    Character* thrower = Spawn("101", TeamType::Player, {3, -2, 0});
    thrower->Attacks()->launchBone = "wuqi";
    engine.StepFrames(1);
    const glm::vec3 launch = AttackMovement::GetBasePosition(*thrower);
    auto* player = thrower->GetNode()->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    EXPECT_EQ(launch, player->BoneWorldPosition("wuqi"));
    // Rules out a lookup that merely fell back to the node's position.
    EXPECT_NE(launch, thrower->GetNode()->Position());
    Character* other = Spawn("200", TeamType::Player, {4, -2, 0});
    // The node's own position is the answer here both before the test names a bone and after it
    // names one that the skeleton lacks.
    EXPECT_EQ(AttackMovement::GetBasePosition(*other), other->GetNode()->Position());
    other->Attacks()->launchBone = "no-such-bone";
    EXPECT_EQ(AttackMovement::GetBasePosition(*other), other->GetNode()->Position()) << "a bone it lacks";
}

}  // namespace
}  // namespace combattest
