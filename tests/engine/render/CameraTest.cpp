/*
 * Checks the camera's mapping between world points and 1280 x 720 screen pixels in both
 * directions, and which camera counts as the main one. Each test builds its own Engine before its
 * nodes, then changes the node or camera and asks again, so an answer kept from before the change
 * would fail.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

TEST(CameraTest, MapsWorldToBottomLeftPixelsAndBack) {
    Engine engine;
    Node* node = Node::Create("Camera");
    node->SetPosition({3, 1, -10});
    auto* camera = node->AddComponent<Camera>();
    camera->SetOrthographicSize(4.5f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 16.0f / 9.0f);
    const float halfWidth = 4.5f * 16.0f / 9.0f;
    struct Case {
        glm::vec3 world, screen;
        const char* what;
    };
    // At size 4.5 the view is 9 units tall, so a unit is 720 / 9 = 80 pixels and halfWidth is 8:
    // world x 3 - 8 = -5 lands on pixel 0. Screen z is the depth from the camera, 0 - (-10) = 10.
    const Case cases[] = {
        {{3, 1, 0}, {640, 360, 10}, "centre"},
        {{3 - halfWidth, 1 - 4.5f, 0}, {0, 0, 10}, "bottom-left corner"},
        {{3 + halfWidth, 1 + 4.5f, 2}, {1280, 720, 12}, "top-right corner, deeper"},
        {{3 + 1, 1 - 1, -10}, {640 + 80, 360 - 80, 0}, "one unit is 80 pixels at size 4.5"},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, c.what);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, c.what);
    }
    // Moving or zooming the camera moves the mapping with it.
    node->SetPosition({-7, 0, -10});
    camera->SetOrthographicSize(9.0f);
    const glm::vec3 screen{123.5f, 640.25f, 0.0f};
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, "round trip after moving");
    EXPECT_NEAR(camera->WorldMax().x - camera->WorldMin().x, 2 * 9.0f * 16.0f / 9.0f, 1e-4f);
}

TEST(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* first = Node::Create("Ui")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first) << "any camera when none is tagged";
    Node* tagged = Node::Create("Main");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    tagged->SetActive(false);
    EXPECT_EQ(Camera::Main(), first) << "a disabled camera is not main";
    // Made active again first, so that the fallback below comes from the destruction and not from
    // the inactive node.
    tagged->SetActive(true);
    Node::Destroy(tagged);
    engine.StepFrames(1);
    EXPECT_EQ(Camera::Main(), first);
}
