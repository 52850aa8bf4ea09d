/*
 * Checks code-made tweens and tweens authored as components, from their first frame to completion,
 * kill or restart. A tween is started on a node or on a Swatch, which supplies the colour and fill
 * amount, and the engine is stepped by frames of 1/45 s. Completion callbacks count into locals of
 * the test, so a missing or repeated call shows. Authored tweens come from a JSON tree and are
 * started by id.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Swatch.h"
#include "engine/anim/Anim.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallResources(engine);
        InstallAnim(engine);
        RegisterAnimComponents();
        Swatch::Register();
    }
    Engine engine;
};

}  // namespace

TEST_F(TweenTest, EveryKindReachesItsEndExactlyAndCompletesOnce) {
    // One row per kind of tween: how to start it and an exact test of its end. The comparisons use
    // == on purpose, since a tween has to write its end value itself and not a nearly equal
    // interpolated one.
    struct Case {
        const char* name;
        std::function<TweenHandle(Node*, Swatch*)> make;
        std::function<bool(Node*, Swatch*)> atEnd;
    };
    const Case cases[] = {
        {"Move", [](Node* n, Swatch*) { return Tweens::Move(n, {3.3f, -1.7f, 0.1f}, 0.37f); },
         [](Node* n, Swatch*) { return n->Position() == glm::vec3(3.3f, -1.7f, 0.1f); }},
        {"LocalMove", [](Node* n, Swatch*) { return Tweens::LocalMove(n, {0.3f, 0.7f, 0}, 0.37f); },
         [](Node* n, Swatch*) { return n->LocalPosition() == glm::vec3(0.3f, 0.7f, 0); }},
        {"MoveX keeps y", [](Node* n, Swatch*) { return Tweens::MoveX(n, 9.1f, 0.37f); },
         [](Node* n, Swatch*) { return n->Position().x == 9.1f && std::abs(n->Position().y - 2.0f) < 1e-5f; }},
        {"Jump", [](Node* n, Swatch*) { return Tweens::Jump(n, {4, 0, 0}, 0.3f, 2, 0.37f); },
         [](Node* n, Swatch*) { return n->Position() == glm::vec3(4, 0, 0); }},
        {"Scale", [](Node* n, Swatch*) { return Tweens::Scale(n, 0.3f, 0.37f); },
         [](Node* n, Swatch*) { return n->LocalScale() == glm::vec3(0.3f); }},
        {"Color", [](Node* n, Swatch*) { return Tweens::Color(n, {0.1f, 0.2f, 0.3f, 0.4f}, 0.37f); },
         [](Node*, Swatch* s) { return s->color == glm::vec4(0.1f, 0.2f, 0.3f, 0.4f); }},
        {"Fade keeps rgb", [](Node* n, Swatch*) { return Tweens::Fade(n, 0.0f, 0.37f); },
         [](Node*, Swatch* s) { return s->color == glm::vec4(0.5f, 0.5f, 0.5f, 0.0f); }},
        {"FillAmount", [](Node*, Swatch* s) { return Tweens::FillAmount(s, 0.3f, 0.37f); },
         [](Node*, Swatch* s) { return s->fill == 0.3f; }},
        {"To", [](Node*, Swatch* s) { return Tweens::To([s] { return s->fill; }, [s](float f) { s->fill = f; }, 0.7f, 0.37f); },
         [](Node*, Swatch* s) { return s->fill == 0.7f; }},
    };
    for (const Case& c : cases) {
        Node* node = Node::Create("Target");
        // The start differs from the targets, and the y of 2 is what the MoveX row expects to find
        // untouched.
        node->SetPosition({1, 2, 0});
        auto* swatch = node->AddComponent<Swatch>();
        swatch->color = {0.5f, 0.5f, 0.5f, 1.0f};
        int completions = 0;
        // OutBack overshoots its target before it settles, so a value merely sampled near the end
        // would not equal the target.
        c.make(node, swatch).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
        // The duration of 0.37 s is 16.65 frames, so it ends between two frames: 16 frames fall
        // short and the 17th, at 0.378 s, has to land on the end.
        engine.StepFrames(16);  // 0.356 s
        EXPECT_FALSE(c.atEnd(node, swatch)) << c.name << " is not there yet";
        engine.StepFrames(1);
        EXPECT_TRUE(c.atEnd(node, swatch)) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
        // Ten more frames show that a finished tween neither calls back again nor moves its
        // target.
        engine.StepFrames(10);
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_TRUE(c.atEnd(node, swatch)) << c.name;
        Node::Destroy(node);
    }
    // Destruction waits for the end of a frame, so one more is stepped before the tweens are
    // counted.
    engine.StepFrames(1);
    EXPECT_EQ(Tweens::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesRun) {
    Node* scaled = Node::Create("Scaled");
    Node* unscaled = Node::Create("Unscaled");
    Tweens::MoveX(scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    bool done = false;
    // SetUpdate(true) puts this tween on real time, which goes on while the time scale is zero.
    Tweens::MoveX(unscaled, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] { done = true; });
    Time::SetTimeScale(0.0f);
    engine.StepFrames(45);
    EXPECT_EQ(scaled->Position().x, 0.0f);
    EXPECT_EQ(unscaled->Position().x, 1.0f);
    EXPECT_TRUE(done);
    // The scaled tween goes on from its start, as the frozen second did not count: 0.4 s of 0.5 s
    // is 0.8 of the way.
    Time::SetTimeScale(2.0f);
    engine.StepFrames(9);  // 0.2 s of real time is 0.4 s of game time
    EXPECT_NEAR(scaled->Position().x, 0.8f, 1e-4f);
}

TEST_F(TweenTest, DelayLoopsAndJumpHeight) {
    Node* node = Node::Create("N");
    int completions = 0;
    // The whole run takes 0.5 s of delay and two loops of 0.2 s, 0.9 s in all. Frame 31 is 0.189 s
    // into the first loop, near the far end, and frame 41, at 0.911 s, is past the finish.
    // Completion is counted once for the tween and not once per loop.
    Tweens::LocalMoveX(node, 2.0f, 0.2f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    engine.StepFrames(22);  // 0.489 s: still waiting
    EXPECT_EQ(node->LocalPosition().x, 0.0f);
    engine.StepFrames(9);  // 0.2 s in: the far end
    EXPECT_GT(node->LocalPosition().x, 1.5f);
    engine.StepFrames(10);
    EXPECT_EQ(node->LocalPosition().x, 0.0f) << "a yoyo of two loops ends where it began";
    EXPECT_EQ(completions, 1);

    Node* endless = Node::Create("Endless");
    // A loop count of -1 never finishes. In one second ten loops of 0.1 s each add 1, and the
    // tolerance covers a loop border that falls beside a frame.
    TweenHandle forever = Tweens::LocalMoveY(endless, 1.0f, 0.1f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    engine.StepFrames(45);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_NEAR(endless->LocalPosition().y, 10.0f, 0.3f) << "each loop adds one more step";

    Node* jumper = Node::Create("Jumper");
    Tweens::Jump(jumper, {4, 0, 0}, 1.5f, 1, 2.0f).SetEase(Ease::Linear);
    engine.StepFrames(45);  // halfway
    EXPECT_NEAR(jumper->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(jumper->Position().y, 1.5f, 1e-4f) << "the top of the hop";
}

TEST_F(TweenTest, TweensDieWithTheirTargetAndCanBeKilled) {
    Node* node = Node::Create("Target");
    auto* swatch = node->AddComponent<Swatch>();
    int completions = 0;
    TweenHandle move = Tweens::Move(node, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    // This one targets the component and not the node, so both kinds of target are covered when
    // the node goes.
    TweenHandle fade = Tweens::Fade(swatch, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    engine.StepFrames(5);
    Node::Destroy(node);
    // Sixty frames are 1.33 s, longer than either tween, so a survivor would have completed and
    // been counted.
    engine.StepFrames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completions, 0);

    Node* other = Node::Create("Other");
    TweenHandle a = Tweens::Move(other, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    TweenHandle b = Tweens::Scale(other, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    engine.StepFrames(2);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    // The first tween is already dead, so the count covers the scale tween alone. Passing true
    // moves it to its end and calls its callback, while the killed move stays where it had got to.
    EXPECT_EQ(Tweens::Get().Kill(other, true), 1);
    EXPECT_EQ(other->LocalScale(), glm::vec3(2.0f)) << "killing with completion puts it at its end";
    EXPECT_EQ(completions, 1);
    EXPECT_LT(other->Position().x, 5.0f);
}

TEST_F(TweenTest, AuthoredTweensAutoplayAndPlayOrRestartById) {
    // In these nested braces, a list made up of pairs that begin with a string becomes a JSON
    // object and other lists become arrays. Two components share the id "pulse", on purpose.
    const nlohmann::json tree = {
        {"name", "Tip"},
        {"transform", {{"position", {0, 1, 0}}}},
        {"components",
         {{{"type", "TweenAnimation"}, {"id", "0"}, {"kind", "LocalMoveY"}, {"to", 3}, {"duration", 0.2}, {"ease", "Linear"}},
          {{"type", "TweenAnimation"}, {"id", "pulse"}, {"kind", "Scale"}, {"to", 2}, {"duration", 0.2}, {"autoplay", false}},
          {{"type", "Swatch"}},
          {{"type", "TweenAnimation"}, {"id", "pulse"}, {"kind", "Fade"}, {"from", 1}, {"to", 0}, {"duration", 0.2}, {"autoplay", false}}}}};
    Node* tip = Node::Attach(BuildTree(tree, "tip.json"), nullptr);
    engine.StepFrames(12);
    EXPECT_EQ(tip->LocalPosition().y, 3.0f);
    EXPECT_EQ(tip->LocalScale(), glm::vec3(1.0f)) << "not autoplayed";

    // The result is the number of tweens with that id, here the scale and the fade.
    EXPECT_EQ(TweenAnimation::PlayById(tip, "pulse"), 2);
    engine.StepFrames(12);
    EXPECT_EQ(tip->LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(tip->GetComponent<Swatch>()->color.a, 0.0f);

    EXPECT_EQ(TweenAnimation::RestartById(tip, "0"), 1);
    // No frame has passed since the call, so the restart itself writes the start: the authored y
    // of 1, not the 3 where the tween had ended.
    EXPECT_EQ(tip->LocalPosition().y, 1.0f) << "restart goes back to the start value";
    // Six frames are 0.133 s of 0.2 s, so a linear move from 1 to 3 stands at about 2.33.
    engine.StepFrames(6);
    EXPECT_GT(tip->LocalPosition().y, 1.0f);
    EXPECT_LT(tip->LocalPosition().y, 3.0f);
    EXPECT_EQ(TweenAnimation::PlayById(tip, "none"), 0);

    const nlohmann::json bad = {{"name", "X"}, {"components", {{{"type", "TweenAnimation"}, {"ease", "Wobbly"}}}}};
    // A component that cannot be read fails while the tree is built, before anything is attached.
    EXPECT_THROW(BuildTree(bad, "bad.json"), ContentError);
}
