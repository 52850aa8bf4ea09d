/*
 * Moves single units by Translate, by a push or by plain frames, and compares the resulting
 * position, scale, facing and drawing order with worked-out numbers. Most checks follow the call
 * directly, without a frame in between, so the unit's own movement does not blur them; the
 * long-frame and push tests step the engine because they are about time.
 */
#include "CombatFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Buff.h"
#include "game/combat/GroundMovement.h"

namespace combattest {
namespace {

using MotionTest = CombatTest;
using TarnGame::Direction;

TEST_F(MotionTest, DepthScaleAndDrawOrderFollowTheHeight) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    engine::Node* model = unit->model.Get();
    unit->SwitchHorizontalDirection(Direction::Right);
    // The ground band runs from y -2 to -0.5, so a rise of 0.75 is half of its 1.5.
    unit->Translate(0, 0.75f);  // halfway up the band: 1 - 0.5 * (1 - 0.8)
    EXPECT_FLOAT_EQ(model->LocalScale().y, 0.9f);
    unit->SwitchHorizontalDirection(Direction::Left);
    // Facing left only mirrors x; the depth scale of 0.9 stays.
    EXPECT_FLOAT_EQ(model->LocalScale().x, -0.9f);

    unit->GetNode()->SetPosition({0, -1.5f, 0});
    unit->ChangeSortingOrder();
    EXPECT_EQ(unit->meshRendererArray[0]->SortingOrder(), 192);
    EXPECT_EQ(unit->bloodCanvas->SortingOrder(), 193);
    EXPECT_EQ(unit->shadow->SortingOrder(), 192);
    unit->GetNode()->SetPosition({0, 0, 0});
    unit->ChangeSortingOrder();
    EXPECT_EQ(unit->meshRendererArray[0]->SortingOrder(), 1024);
    EXPECT_EQ(unit->bloodCanvas->SortingOrder(), 1025);
    // 192 is what the call at y -1.5 left behind, so this check depends on that earlier call.
    EXPECT_EQ(unit->shadow->SortingOrder(), 192) << "above 0 the shadow is left alone";
}

TEST_F(MotionTest, StepsStayInTheBandAndTheWorld) {
    Character* walker = Spawn("200", TeamType::Player, {0, -1, 0});
    walker->Translate(0, 2);
    EXPECT_EQ(walker->GetNode()->Position(), glm::vec3(0, -0.5f, 0));
    // The axes are clamped separately: y stops at -2 and x at -7.1. The next step would lead to
    // 42.9 and ends at 30.1.
    walker->Translate(-20, -5);
    EXPECT_EQ(walker->GetNode()->Position(), glm::vec3(-7.1f, -2, 0));
    walker->Translate(50, 0);
    EXPECT_FLOAT_EQ(walker->GetNode()->Position().x, 30.1f);

    field.rightLimit = 29.0f;  // as endless mode's field ends
    Character* endless = Spawn("200", TeamType::Player, {28, -1, 0});
    // 28 + 5 is 33, cut to the field's own limit, which here lies nearer than 30.1.
    endless->Translate(5, 0);
    EXPECT_FLOAT_EQ(endless->GetNode()->Position().x, 29.0f);

    Character* flyer = Spawn("300", TeamType::Player, {0, 1, 0});
    flyer->Translate(0, 3);
    EXPECT_FLOAT_EQ(flyer->GetNode()->Position().y, 1.5f) << "sky units keep to the sky band";
}

TEST_F(MotionTest, FacingTheEnemyBaseFromItsVeryPositionTurnsRight) {
    Character* unit = Spawn("201", TeamType::Player, {26, -1.5f, 0});
    // Turned left first, so that ending up right proves a turn. On the base's own spot the
    // difference in x is zero and gives no side to face.
    unit->SwitchHorizontalDirection(Direction::Left);
    unit->SwitchHorizontalDirection(Direction::FaceOpponentBase);
    EXPECT_EQ(unit->CurrentHorizontalDirection, Direction::Right);
    EXPECT_GT(unit->model->LocalScale().x, 0.0f);
}

TEST_F(MotionTest, SlowDownShortensStepsUnlessArmoured) {
    Character* unit = Spawn("201", TeamType::Player, {0, -1, 0});
    // Makes a buff by hand with nothing but its type, and lists it on the unit without any hit.
    auto addBuff = [&](TarnGame::StrategyGameKit::BuffType kind) {
        auto* buff = unit->GetNode()->AddComponent<Buff>();
        buff->buffData = std::make_shared<BuffData>();
        buff->buffData->buffType = kind;
        unit->buffList.emplace_back(buff);
    };
    addBuff(BuffType::SlowDown);
    unit->Translate(1, 0);
    EXPECT_FLOAT_EQ(unit->GetNode()->Position().x, 0.7f) << "slow-down rate 30 %";
    EXPECT_FLOAT_EQ(unit->CurrentSpeed, 0.7f);
    addBuff(BuffType::SuperArmor);
    // The slow-down is still listed, yet the full step counts: 0.7 + 1 = 1.7.
    unit->Translate(1, 0);
    EXPECT_FLOAT_EQ(unit->GetNode()->Position().x, 1.7f);
}

TEST_F(MotionTest, ALongFrameMovesByTheCappedTimeButCoolsDownByTheWholeDelta) {
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    engine.StepFrames(1);
    unit->Attacks()->attacksDataList[0].currentCD = 1.0f;
    const float x = unit->GetNode()->Position().x;
    // One frame of 0.1 s, about three times the cap: at speed 2 the unit moves 0.066, not 0.2.
    engine.Step(0.1);
    EXPECT_NEAR(unit->GetNode()->Position().x - x, 2 * 0.033f, 1e-5) << "motion is capped at 0.033 s";
    EXPECT_NEAR(unit->Attacks()->attacksDataList[0].currentCD, 0.9f, 1e-5) << "cool-downs take the whole 0.1 s";
}

TEST_F(MotionTest, PushCoversItsDistanceAtItsSpeed) {
    Character* unit = Spawn("201", TeamType::Player, {0, -1, 0});
    engine.StepFrames(1);
    unit->PushCharacter(2, 0.5f, Direction::Right);
    // Distance over time: 2 / 0.5.
    EXPECT_EQ(unit->pushSpeed, 4.0f);
    engine.StepFrames(1);
    EXPECT_NEAR(unit->GetNode()->Position().x, 4 * kFrame, 1e-5);
    Seconds(1.0f);
    // The push ends on a whole frame, so it may miss 2 by up to one step of 4 * kFrame.
    EXPECT_NEAR(unit->GetNode()->Position().x, 2.0f, 4 * kFrame);
    EXPECT_LE(unit->pushDistance, 0.0f);
}

}  // namespace
}  // namespace combattest
