// The battle camera driven frame by frame on a headless engine: the area follow and
// its bounds, the shakes, the orthographic size, and the report to the background.
#include <cmath>

#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/services/BackGroundManager.h"
#include "game/services/CameraMove.h"

using TarnGame::BackGroundManager;
using TarnGame::CameraMode;
using TarnGame::CameraMove;

namespace {

// The expected values below are computed from this ratio, so they hold only while the headless
// screen is 16:9. With orthographic size 5 the view is 10 units high and 17.78 wide.
constexpr float kAspect = 16.0f / 9.0f;

// Puts a Camera and the CameraMove under test on one node, with a hero apart from it. The hero
// means nothing to the camera until a test passes it to SetCameraMode.
class CameraMoveTest : public ServicesTest {
protected:
    CameraMoveTest() {
        engine::Node* node = engine::Node::Create("Main Camera");
        node->SetTag("MainCamera");
        node->SetPosition({0.0f, 1.0f, -10.0f});
        camera = node->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        move = node->AddComponent<CameraMove>();
        hero = engine::Node::Create("Hero");
    }

    // Puts the hero at a fraction of the screen's width, level with the camera.
    void PlaceHeroAt(float fraction) {
        // The depth of 10 is the distance from the camera at z = -10 to the plane z = 0 on which
        // the hero stands.
        const glm::vec3 world = camera->ScreenToWorldPoint({fraction * camera->PixelWidth(), 360.0f, 10.0f});
        hero->SetPosition({world.x, world.y, 0.0f});
    }
    float CameraX() const { return move->GetNode()->Position().x; }

    engine::Camera* camera = nullptr;
    CameraMove* move = nullptr;
    engine::Node* hero = nullptr;
};

TEST_F(CameraMoveTest, AreaModeFitsTheAreaToTheScreenAndHoldsAHeroInsideTheBand) {
    move->SetCameraMode(CameraMode::FollowTarget_Area, hero);
    const auto& area = move->AreaConfig().worldArea;
    // Worked out: x = 6.747 - 6.76 = -0.013, width = 27.38 - 6.72 = 20.66, and the camera is put
    // at 6.667 - 6.5 = 0.167. The mode change alone does this, before any frame is stepped.
    EXPECT_NEAR(area.x, kAspect * 3.795f - 6.76f, 1e-5f);
    EXPECT_NEAR(area.width, 27.38f - kAspect * 3.78f, 1e-5f);
    EXPECT_NEAR(CameraX(), kAspect * 3.75f - 6.5f, 1e-5f);
    EXPECT_FLOAT_EQ(move->GetNode()->Position().z, -10.0f);
    EXPECT_NEAR(move->leftDelta, 5.0f * kAspect * 0.6f, 1e-5f);
    EXPECT_NEAR(move->rightDelta, 5.0f * kAspect * 0.2f, 1e-5f);

    // At 0.3 of the width the hero is 0.2 * 17.78 = 3.56 units left of the screen's centre, which
    // must not move the camera.
    PlaceHeroAt(0.3f);
    const float before = CameraX();
    engine.StepFrames(20);
    EXPECT_FLOAT_EQ(CameraX(), before);
}

TEST_F(CameraMoveTest, AHeroPastTheRightEdgeDrawsTheCameraToTheAreaWidthNotItsFarEnd) {
    move->SetCameraMode(CameraMode::FollowTarget_Area, hero);
    auto& area = move->AreaConfig().worldArea;
    area.x = 4.0f;  // far from 0, so the two possible bounds differ
    area.width = 12.0f;
    hero->SetPosition({100.0f, 1.0f, 0.0f});
    engine.StepFrames(200);
    // The far end would be 4 + 12 = 16. The camera stops at 12, so the width itself serves as the
    // right bound.
    EXPECT_NEAR(CameraX(), area.width, 1e-3f);

    // Back past the left edge: the left check keeps the origin.
    hero->SetPosition({-100.0f, 1.0f, 0.0f});
    engine.StepFrames(200);
    EXPECT_NEAR(CameraX(), area.x, 1e-3f);
}

TEST_F(CameraMoveTest, AnAreaCameraWithoutTargetStaysStillAndWarnsAtMostOnceASecond) {
    move->SetCameraMode(CameraMode::FollowTarget_Area, nullptr);
    const float before = CameraX();
    engine.StepFrames(90);  // two seconds
    EXPECT_FLOAT_EQ(CameraX(), before);
    // Each captured line adds 1 only if its whole text matches, so a change of wording breaks this
    // count as well.
    int warnings = 0;
    for (const auto& line : engine::Log::Captured())
        warnings += line.text == "CameraMove - CameraMode.FollowTarget_Area - targetTransform = null";
    EXPECT_EQ(warnings, 2);
}

TEST_F(CameraMoveTest, AShakeOfTimeZeroEndsAtOnceAndHandsOverToPointFollowing) {
    move->SetCameraMode(CameraMode::FollowTarget_Point, hero);
    move->smallCameraShakeConfig = {0.0f, 0.3f, 1.0f};
    move->SetCameraSmallShake();
    EXPECT_EQ(move->CameraMode(), CameraMode::Shake);
    const glm::vec3 before = move->GetNode()->Position();
    // The shake takes two frames to leave: the first finds no time left and moves nothing, the
    // second brings the earlier mode back.
    engine.StepFrames(1);
    EXPECT_EQ(move->GetNode()->Position(), before);  // no jolt: nothing left to shake
    EXPECT_EQ(move->shakeTime, 0.0f);
    engine.StepFrames(1);
    EXPECT_EQ(move->CameraMode(), CameraMode::FollowTarget_Point);
}

TEST_F(CameraMoveTest, AShakeDuringAreaFollowingJoltsThenResumesTheAreaWhereItBegan) {
    move->SetCameraMode(CameraMode::FollowTarget_Area, hero);
    PlaceHeroAt(0.3f);
    // Taken after the area mode has placed the camera, since the shake must give back exactly this
    // position.
    const glm::vec3 start = move->GetNode()->Position();
    move->bigCameraShakeConfig = {0.5f, 0.2f, 1.0f};
    move->setCameraBigShake();
    // Three frames are 0.07 s of a 0.5 s shake, so it is still running. The 30 further frames
    // bring it to 0.73 s, past its end.
    engine.StepFrames(3);
    EXPECT_NE(move->GetNode()->Position(), start);
    EXPECT_NE(move->shakeShift, glm::vec3(0.0f));
    engine.StepFrames(30);
    EXPECT_EQ(move->CameraMode(), CameraMode::FollowTarget_Area);
    EXPECT_EQ(move->GetNode()->Position(), start);
}

TEST_F(CameraMoveTest, OrthographicSizeIsSetOnlyInPointFollowing) {
    struct Case {
        CameraMode mode;
        float size;
        float expected;
    };
    // Defaults: orthogMin 3.9, orthogMax 4.9.
    for (const Case& c : {Case{CameraMode::FollowTarget_Point, 2.0f, 4.9f}, Case{CameraMode::FollowTarget_Point, 0.9f, 4.41f},
                          Case{CameraMode::FollowTarget_Point, 0.1f, 3.9f}, Case{CameraMode::FollowTarget_Area, 2.0f, -1.0f},
                          Case{CameraMode::None, 2.0f, -1.0f}}) {
        move->SetCameraMode(c.mode, hero);
        // No clamped result can be -1, so finding it afterwards proves that SetOrthSize wrote
        // nothing. It is set after the mode change, which therefore cannot disturb the check.
        move->orthSize = -1.0f;
        move->SetOrthSize(c.size);
        EXPECT_NEAR(move->orthSize, c.expected, 1e-5f) << "mode " << static_cast<int>(c.mode) << " size " << c.size;
    }
}

TEST_F(CameraMoveTest, APausedCameraStandsStillButStillReportsToTheBackground) {
    engine::Node* background = engine::Node::Create("Background");
    engine::Node* layer = engine::Node::Create("Far", background);
    auto* manager = background->AddComponent<BackGroundManager>();
    manager->layerScaleObjectList.push_back({layer, 0.005f});

    move->SetCameraMode(CameraMode::FollowTarget_Area, hero);
    // Far to the right, so that an unpaused camera would be drawn along and standing still means
    // something.
    hero->SetPosition({100.0f, 1.0f, 0.0f});
    move->PauseMove();
    const float before = CameraX();
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(CameraX(), before);
    // The layer's offset is its scale times the camera's x times 100: here 0.005 * 0.167 * 100 =
    // 0.083, and 4.0 once the camera is at 8.
    EXPECT_NEAR(layer->LocalPosition().x, 0.005f * before * 100.0f, 1e-4f);

    // Moved by hand while paused: the layer still goes with it.
    move->GetNode()->SetPosition({8.0f, 1.0f, -10.0f});
    engine.StepFrames(1);
    EXPECT_NEAR(layer->LocalPosition().x, 0.005f * 8.0f * 100.0f, 1e-4f);
    move->UnPauseMove();
    engine.StepFrames(5);
    // The right bound of 20.66 lies beyond 8, so the resumed follow has room to move towards the
    // hero.
    EXPECT_GT(CameraX(), 8.0f);
}

TEST_F(CameraMoveTest, SceneZoomFramesBothFightersAndStaysUntilAnotherModeIsSet) {
    move->SetSceneZoom({2.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f});
    // The distance between the fighters, 8 - 2 = 6, plus a margin of 14. The expected x is then 2
    // + 10 - 7 = 5, halfway between the two.
    const float d = 6.0f + 14.0f;
    EXPECT_EQ(move->CameraMode(), CameraMode::Zoom);
    EXPECT_NEAR(move->orthSize, d * move->orthFractor, 1e-5f);
    EXPECT_NEAR(move->cameraPosition.x, 2.0f + d * 0.5f - 7.0f, 1e-5f);
    EXPECT_NEAR(move->cameraPosition.y, 1.0f + (move->orthSize - 5.0f) / 20.0f * 9.0f, 1e-5f);
    engine.StepFrames(200);
    EXPECT_EQ(move->CameraMode(), CameraMode::Zoom);
    EXPECT_NEAR(camera->OrthographicSize(), move->orthSize, 1e-3f);
    EXPECT_NEAR(engine::Time::TimeScale(), 0.5f, 1e-3f);
    // The zoom slowed the game through the static Time, so the test sets the normal speed again
    // itself.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
