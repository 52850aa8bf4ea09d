/*
 * Builds a small door tree from JSON, lets its Animator run on the "anim" fixture content and
 * checks how states change. The setup installs resources and animation and registers the component
 * types before the tree is built, since the tree names them. Each test then steps whole frames, 45
 * to a second, and reads the outcome from the state name, the normalized time and the nodes that
 * the clips move.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/FixtureConfig.h"

#include "Swatch.h"
#include "engine/anim/Anim.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallResources(engine);
        InstallAnim(engine);
        RegisterAnimComponents();
        Swatch::Register();
        // Light starts inactive, so finding it active later proves that a clip switched it on.
        const nlohmann::json tree = nlohmann::json::parse(R"({
            "name": "Door",
            "components": [{"type": "Animator", "controller": "Anim/Door"}],
            "children": [{"name": "Leaf", "components": [{"type": "Swatch"}],
                          "children": [{"name": "Light", "active": false}]}]})");
        door = Node::Attach(BuildTree(tree, "door.json"), nullptr);
        animator = door->GetComponent<Animator>();
    }
    static EngineConfig Config() { return FixtureConfig("anim"); }
    Engine engine{Config()};
    Node* door = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndClipsDriveProperties) {
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    engine.StepFrames(45);  // one round of the looping clip
    EXPECT_NEAR(animator->NormalizedTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(door->Find("Leaf")->LocalEulerAngles().z, 0.0f, 1e-3f);

    animator->SetTrigger("OnEnter");
    engine.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FALSE(animator->IsTriggerSet("OnEnter")) << "the transition used the trigger";
    engine.StepFrames(23);  // 0.511 s into a 0.5 s clip
    EXPECT_EQ(door->LocalScale().x, 2.0f);
    EXPECT_EQ(door->Find("Leaf")->GetComponent<Swatch>()->color.a, 0.0f);
    EXPECT_TRUE(door->Find("Leaf/Light")->ActiveSelf());
    EXPECT_GT(animator->NormalizedTime(), 1.0f) << "a finished clip's time keeps counting";
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    // These 23 frames make 46 since the state was entered: 1.022 s of a 0.5 s clip is a normalized
    // time of 2.04, just past the exit time.
    engine.StepFrames(23);
    EXPECT_EQ(animator->CurrentStateName(), "Closed") << "left at exit time 2";

    animator->SetTrigger("OnExit");
    // No frame passes between the two calls, so the state machine never sees the trigger set.
    animator->ResetTrigger("OnExit");
    engine.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Closed") << "a reset trigger fires nothing";
    animator->SetTrigger("OnExit");
    engine.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "from any state";
}

TEST_F(AnimatorTest, PlayJumpsIntoAStateAtAPointOfItsClip) {
    EXPECT_TRUE(animator->HasClip("default"));
    EXPECT_FALSE(animator->HasClip("walk"));
    ASSERT_TRUE(animator->Play("Idle", 0.25f));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
    // The pose is written by Play itself, as no frame is stepped before this check.
    EXPECT_FLOAT_EQ(door->Find("Leaf")->LocalEulerAngles().z, 5.0f);
    // An unknown state is reported by the return value and leaves the current state alone.
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    Time::SetTimeScale(0.0f);
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f) << "game time stands still";
    animator->SetUnscaledTime(true);
    // Nine frames are 0.2 s of the one-second clip, so 0.25 becomes 0.45.
    engine.StepFrames(9);
    EXPECT_NEAR(animator->NormalizedTime(), 0.45f, 1e-4f);
}

TEST_F(AnimatorTest, MalformedControllerNamesFileAndEntry) {
    try {
        Resources::Get().Load<AnimatorController>("Anim/BadState");
        ADD_FAILURE() << "should fail";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("BadState.json: transitions[0].to"), std::string::npos) << e.what();
    }
}
