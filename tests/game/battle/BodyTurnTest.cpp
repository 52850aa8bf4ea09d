// Units turning toward their targets: the waist's lean and nodes that copy a rotation.
#include "game/combat/RotationFollower.h"
#include "game/combat/WaistRotator.h"
#include "tests/game/battle/HeroFixture.h"

namespace battletest {
namespace {

TEST_F(HeroTest, TheWaistLeansPartWayToVerticalAndEasesThere) {
    OpenQuiet();
    engine::Node* waist = engine::Node::Create("Waist");
    engine::Node* spine = engine::Node::Create("Spine", waist);
    auto* rotator = waist->AddComponent<WaistRotator>();
    rotator->RotateUnitList = {{spine, 10.0f}};
    rotator->BlendFactor = 0.5f;
    rotator->Init(hero);
    ASSERT_EQ(rotator->lerpRotation.size(), 1u);
    EXPECT_FLOAT_EQ(rotator->lerpRotation[0], 10.0f);

    // A target 30 degrees up: lifted half the way to vertical, to 60, on the rest angle.
    EXPECT_FLOAT_EQ(rotator->FaceTarget(Toward(hero->AimPoint, 30.0f, 4.0f)), 0.5f);
    EXPECT_NEAR(rotator->targetRotation[0], 70.0f, 1e-3f);
    // Behind him counts as in front: the unit turns to face, the waist only leans.
    rotator->FaceTarget(Toward(hero->AimPoint, 150.0f, 4.0f));
    EXPECT_NEAR(rotator->targetRotation[0], 70.0f, 1e-3f);

    engine.StepFrames(1);
    EXPECT_NEAR(spine->LocalEulerAngles().z, 40.0f, 1e-2f);
    engine.StepFrames(1);
    EXPECT_NEAR(spine->LocalEulerAngles().z, 55.0f, 1e-2f);
    rotator->ReturnInitRotation();
    engine.StepFrames(1);
    EXPECT_NEAR(spine->LocalEulerAngles().z, 32.5f, 1e-2f);
}

TEST_F(HeroTest, FollowersCopyOneAngleOnTheirOwnRest) {
    OpenQuiet();
    engine::Node* leader = engine::Node::Create("Leader");
    engine::Node* follower = engine::Node::Create("Follower");
    follower->SetEulerAngles({0.0f, 0.0f, 5.0f});
    auto* rotation = leader->AddComponent<RotationFollower>();
    rotation->initRotation = 20.0f;
    rotation->RotationFollowUnitList.emplace_back(follower, 45.0f, Axis::Z);
    leader->SetEulerAngles({0.0f, 0.0f, 50.0f});
    engine.StepFrames(1);
    EXPECT_NEAR(follower->EulerAngles().z, 50.0f - 20.0f + 45.0f, 1e-3f);
}

}  // namespace
}  // namespace battletest
