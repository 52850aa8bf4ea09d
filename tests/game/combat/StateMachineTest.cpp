/*
 * Drives units through idling, walking and attacking, and checks the state, target and animation
 * they end up with. The behaviour tests spawn units, step the engine and read the unit's
 * movements, while the two search tests call FindTarget directly on front and back points set by
 * hand. Walking looks for the nearest enemy, hands over once a ready attack is in reach, and takes
 * control back when the attack animation has played out. Notifications cut into this cycle: a
 * birth pauses the search, and a win sends the unit to idle.
 */
#include "CombatFixture.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/GroundMovement.h"
#include "game/combat/IdleMovement.h"
#include "game/framework/TarnEventManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace combattest {
namespace {

using StateMachineTest = CombatTest;
using TarnGame::Direction;

// Needs a SkeletonAnimation in the unit's node tree, since the found pointer is dereferenced at
// once.
skeleton::SkeletonAnimation& Player(Character* c) {
    return *c->GetNode()->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
}

TEST_F(StateMachineTest, WalksUntilAReadyAttackReachesTheTargetThenAttacks) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* dummy = Spawn("201", TeamType::Opponent, {6, -2, 0});
    // No frame has been stepped yet, so the change from idle to walking has to happen during the
    // spawn itself.
    EXPECT_EQ(unit->State(), CharacterState::GROUND) << "idle in fight passes straight on to walking";
    EXPECT_EQ(unit->ActiveMovement(), static_cast<Movement*>(unit->Ground()));
    EXPECT_EQ(unit->PreviousMovement(), static_cast<Movement*>(unit->Idle()));

    engine.StepFrames(10);
    EXPECT_NEAR(unit->GetNode()->Position().x, 10 * 2 * kFrame, 1e-4) << "speed_forward by the frame time";
    EXPECT_EQ(Player(unit).AnimationName(), "MOBILE0");
    EXPECT_FALSE(unit->Ground()->warning) << "the dummy is farther than 4";
    // The target is chosen well before it is close: it is already set here while the warning is
    // still off.
    EXPECT_EQ(unit->Ground()->minDistanceCharacter.Get(), dummy);

    // Front points meet at a gap below 1.5; the ready attack starts.
    for (int i = 0; i < 200 && unit->State() != CharacterState::ATTACK; ++i) engine.StepFrames(1);
    // The loop gives up after 200 frames, so a unit that never arrives ends the test here and the
    // attack checks below don't run on a walking unit.
    ASSERT_EQ(unit->State(), CharacterState::ATTACK);
    EXPECT_LT(unit->Ground()->minDistance, 1.5f);
    EXPECT_EQ(unit->Attacks()->target.Get(), dummy);
    EXPECT_EQ(unit->Attacks()->targetPosition, dummy->AimPoint);
    EXPECT_EQ(unit->Attacks()->AttackCount, 1);
    engine.StepFrames(1);
    EXPECT_EQ(Player(unit).AnimationName(), "ATTACK0");
    EXPECT_FALSE(Player(unit).Loop());

    // The attack ends when its 0.5 s animation has played out: cool-down full, back to walking.
    Seconds(0.5f);
    EXPECT_EQ(unit->State(), CharacterState::GROUND);
    EXPECT_GT(unit->Attacks()->attacksDataList[0].currentCD, 0.9f);
    EXPECT_TRUE(unit->Ground()->hasFindOpponent) << "in range without a ready attack it stands";
    const float x = unit->GetNode()->Position().x;
    engine.StepFrames(3);
    // Compared exactly, because a standing unit must add no movement at all and there is no
    // rounding to allow for.
    EXPECT_EQ(unit->GetNode()->Position().x, x);
    EXPECT_EQ(unit->AnimationState(), AnimationState::IDLE0);
    Seconds(1.0f);
    // Exactly one more attack fits in: the cool-down still had over 0.9 s to go after the first,
    // which uses up nearly all of the extra second.
    EXPECT_EQ(unit->Attacks()->AttackCount, 2) << "attacks again the frame the cool-down is over";
}

struct SearchCase {
    const char* name;
    std::vector<std::pair<const char*, glm::vec3>> enemies;  // archetype and front point, in list order
    bool ignoreBase;
    int expected;                                            // index in the opponent list, -1 for none
    // In the rows below this is 6 when the base is chosen, 2 for a ground unit and 0 when nothing
    // is found.
    std::int32_t expectedTargetType;
};

TEST_F(StateMachineTest, SearchPicksTheNearestAdmissibleEnemy) {
    const std::vector<SearchCase> cases = {
        {"sky units are not admitted: only the base", {{"300", {3, -2, 0}}}, false, 0, 6},
        {"nearer ground unit beats the base", {{"201", {12, -2, 0}}, {"201", {8, -2, 0}}}, false, 2, 2},
        {"ties keep the earlier", {{"201", {8, -2, 0}}, {"201", {8, -2, 0}}}, false, 1, 2},
        {"no base and nobody else: nothing", {{"300", {3, -2, 0}}}, true, -1, 0},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps only the base at index 0, so the enemies of each row land at index 1 and up, which
        // is what the expected index counts on.
        field.opponents.resize(1);
        Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
        unit->ignoreOpponentBase = c.ignoreBase;
        unit->Ground()->targetType = 0;
        for (const auto& [id, front] : c.enemies) {
            Character* enemy = Spawn(id, TeamType::Opponent, front);
            enemy->FrontPosition = front;
            // The back point lies farther from the unit than the front, so the front decides. In
            // the second row the gaps are 12 - 0.3 = 11.7 and 8 - 0.3 = 7.7, against about 25.2
            // for the base, so index 2 wins.
            enemy->BackPosition = front + glm::vec3(0.6f, 0, 0);
        }
        enemyBase->FrontPosition = {25.5f, -1.5f, 0.0f};
        enemyBase->BackPosition = {26.5f, -1.5f, 0.0f};
        unit->FrontPosition = {0.3f, -2.0f, 0.0f};
        const Direction facing = unit->CurrentHorizontalDirection;
        unit->Ground()->FindTarget();
        Character* expected = c.expected < 0 ? nullptr : field.opponents[c.expected].Get();
        EXPECT_EQ(unit->Ground()->minDistanceCharacter.Get(), expected);
        EXPECT_EQ(unit->Ground()->targetType, c.expectedTargetType);
        // Searching alone must not turn the unit, even when it picks a new target.
        EXPECT_EQ(unit->CurrentHorizontalDirection, facing);
        field.players.pop_back();
    }
}

TEST_F(StateMachineTest, BackPointNearerThanFrontPointMeasures) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* far = Spawn("201", TeamType::Opponent, {9, -2, 0});
    Character* turned = Spawn("201", TeamType::Opponent, {10, -2, 0});
    unit->FrontPosition = {0, -2, 0};
    far->FrontPosition = far->BackPosition = {9, -2, 0};
    turned->FrontPosition = {10, -2, 0};
    // Measured by front points alone, the other enemy would win with 9 against 10. The back point
    // at 8.5 brings this one nearer, and 8.5 is also the distance the search must report.
    turned->BackPosition = {8.5f, -2, 0};
    enemyBase->FrontPosition = enemyBase->BackPosition = {25.5f, -1.5f, 0.0f};
    unit->Ground()->FindTarget();
    EXPECT_EQ(unit->Ground()->minDistanceCharacter.Get(), turned);
    EXPECT_FLOAT_EQ(unit->Ground()->minDistance, 8.5f);
}

TEST_F(StateMachineTest, JustBornEnemyInRangeIsNotAttackedButStopsTheUnit) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    // Without these frames the unit's own birth could be what holds the attack back, and the test
    // would prove nothing about the enemy's.
    engine.StepFrames(6);  // past the unit's own birth
    Character* fresh = Spawn("201", TeamType::Opponent, {1.2f, -2, 0});
    fresh->FrontPosition = {0.9f, -2, 0};
    ASSERT_TRUE(fresh->JustBorn);
    engine.StepFrames(1);
    EXPECT_TRUE(unit->Ground()->hasFindOpponent);
    EXPECT_EQ(unit->State(), CharacterState::GROUND);
    Seconds(0.15f);
    EXPECT_EQ(unit->State(), CharacterState::ATTACK) << "attacked once it is no longer just born";
}

TEST_F(StateMachineTest, BornAnnouncementFreezesTheSearchFor30ms) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    engine.StepFrames(1);
    ASSERT_FALSE(unit->Ground()->warning);
    // At 3 this enemy is inside the warning distance of 4, so a search that still ran would raise
    // the warning on the next frame.
    Character* near = Spawn("201", TeamType::Opponent, {3, -2, 0});
    TarnGame::TarnEventManager::Instance().PostNotification(TarnGame::TarnEventType::CHARACTER_BORN, playerBase);
    engine.StepFrames(1);
    EXPECT_TRUE(unit->Ground()->lockingMovement);
    EXPECT_FALSE(unit->Ground()->warning) << "the search waits";
    // Two frames at speed 2 cover 4 * kFrame and one covers 2 * kFrame, so the bound of 3 * kFrame
    // fails if the unit stood still in either frame.
    EXPECT_GT(unit->GetNode()->Position().x, 2 * kFrame * 1.5f) << "but the unit keeps walking";
    engine.StepFrames(2);
    EXPECT_FALSE(unit->Ground()->lockingMovement);
    EXPECT_EQ(unit->Ground()->minDistanceCharacter.Get(), near);
}

TEST_F(StateMachineTest, AfterTheResultAFinishedAttackStaysIdle) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* dummy = Spawn("201", TeamType::Opponent, {1.2f, -2, 0});
    // Long enough for the dummy to stop being just born and be attacked, but shorter than the 0.5
    // s animation, so the attack is still running when the result comes.
    Seconds(0.2f);
    ASSERT_EQ(unit->State(), CharacterState::ATTACK);
    (void)dummy;
    field.gameOver = true;
    TarnGame::TarnEventManager::Instance().PostNotification(TarnGame::TarnEventType::GAME_WIN, enemyBase);
    // Checked without stepping a frame: the notification itself must break off the attack.
    EXPECT_EQ(unit->State(), CharacterState::IDLE_FIGHT);
    EXPECT_EQ(unit->ActiveMovement(), static_cast<Movement*>(unit->Idle()));
    const float cd = unit->Attacks()->attacksDataList[0].currentCD;
    // Called by hand because the broken-off attack no longer reaches its own end; with the game
    // over it must leave the cool-down as it was.
    unit->Attacks()->FinishAttackJudge();
    EXPECT_EQ(unit->Attacks()->attacksDataList[0].currentCD, cd) << "no cool-down once the battle is over";
    // Outlasts the 0.5 s attack, after which a unit in a running battle would be walking again.
    Seconds(1.0f);
    EXPECT_EQ(unit->State(), CharacterState::IDLE_FIGHT);
    EXPECT_TRUE(unit->Idle()->keepIdle);
}

}  // namespace
}  // namespace combattest
