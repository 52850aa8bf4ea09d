/*
 * Exercises coroutine sequences and named delayed calls, both started from a component and driven
 * by Engine::Step on scaled game time. Owner supplies the sequences and a log that shows how far
 * they got; the tests start some, advance frames of 0.1 s and compare the log. What ends a
 * sequence early is covered too: an explicit stop, deactivation or destruction of the node, and an
 * exception.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

struct Owner : ComponentT<Owner> {
    std::vector<std::string> log;

    // The label is taken by value so that it lives in the coroutine's frame; a reference could
    // dangle once the caller's temporary is gone and the wait goes on.
    Sequence Wait(float seconds, std::string label) {
        co_await WaitSeconds(seconds);
        log.push_back(label);
    }
    Sequence Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await Wait(0.1f, "inner");
        log.push_back("after inner");
        co_await EndOfFrame();
        log.push_back("end of frame");
    }
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("sequence broke");
    }
};

constexpr double kFrame = 0.1;

}  // namespace

TEST(Sequence, RunsToFirstWaitAtOnceThenByFrames) {
    Engine engine;
    auto* owner = Node::Create("O")->AddComponent<Owner>();
    const SequenceId id = owner->StartSequence(owner->Steps());
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin"}));
    engine.Step(kFrame);
    EXPECT_EQ(owner->log.back(), "frame 1");
    engine.Step(kFrame);  // 0.1 s has passed since the inner wait began
    // One step carries the sequence through the inner one, back to the outer and on past the
    // end-of-frame wait.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin", "frame 1", "inner", "after inner", "end of frame"}));
    EXPECT_FALSE(owner->IsSequenceRunning(id));
}

TEST(Sequence, WaitsOnScaledTimeAndFreezesWhilePaused) {
    Engine engine;
    auto* owner = Node::Create("O")->AddComponent<Owner>();
    owner->StartSequence(owner->Wait(1.0f, "done"));
    engine.Timing().SetTimeScale(0.5f);
    for (int i = 0; i < 19; ++i) engine.Step(kFrame);
    EXPECT_TRUE(owner->log.empty()) << "0.95 s of game time";
    engine.Timing().SetTimeScale(0.0f);
    for (int i = 0; i < 50; ++i) engine.Step(kFrame);
    EXPECT_TRUE(owner->log.empty()) << "paused";
    engine.Timing().SetTimeScale(1.0f);
    // 0.95 s plus 0.1 s passes the 1 s mark; the 50 paused steps added nothing.
    engine.Step(kFrame);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"done"}));
}

TEST(Sequence, StopsWithOwnerStopDeactivationAndDestruction) {
    Engine engine;
    Node* node = Node::Create("O");
    auto* owner = node->AddComponent<Owner>();
    const SequenceId stopped = owner->StartSequence(owner->Wait(0.1f, "stopped"));
    owner->StartSequence(owner->Wait(0.1f, "deactivated"));
    owner->StopSequence(stopped);
    // Deactivating ends the sequence for good, and activating again does not revive it, whereas
    // disabling the component below leaves a running one alone.
    node->SetActive(false);
    node->SetActive(true);
    owner->StartSequence(owner->Wait(0.1f, "survives disable"));
    owner->SetEnabled(false);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"survives disable"}));

    owner->StartSequence(owner->Wait(0.1f, "destroyed"));
    Node::Destroy(node);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

TEST(Sequence, DeactivationStopsWhatStillRunsAfterTheOwnersOthersEnded) {
    Engine engine;
    Log::ClearCapture();
    Node* node = Node::Create("O");
    auto* owner = node->AddComponent<Owner>();
    owner->StartSequence(owner->Wait(0.05f, "ended"));
    owner->StartSequence(owner->Throws());
    // After two steps the first has ended and the second has thrown, leaving this one with 0.3 s
    // to go; the six later steps would be long enough for it to log if deactivation had missed it.
    owner->StartSequence(owner->Wait(0.5f, "deactivated"));
    for (int i = 0; i < 2; ++i) engine.Step(kFrame);
    node->SetActive(false);
    node->SetActive(true);
    for (int i = 0; i < 6; ++i) engine.Step(kFrame);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"ended"}));
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

TEST(Sequence, ExceptionEndsOnlyThatSequence) {
    Engine engine;
    Log::ClearCapture();
    auto* owner = Node::Create("O")->AddComponent<Owner>();
    owner->StartSequence(owner->Throws());
    owner->StartSequence(owner->Wait(0.15f, "other"));
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_TRUE(Log::Contains("sequence broke", LogLevel::Error));
    EXPECT_EQ(owner->log, (std::vector<std::string>{"other"}));
}

TEST(DelayedCalls, RunOnGameTimeAndCancelByName) {
    Engine engine;
    auto* owner = Node::Create("O")->AddComponent<Owner>();
    int born = 0, ticks = 0;
    // Due at 0.25 s, so the step to 0.2 s is too early and the one to 0.3 s fires it.
    owner->Schedule("Born", 0.25f, [&] { ++born; });
    owner->Schedule("Cancelled", 0.1f, [&] { born += 100; });
    owner->ScheduleRepeating("Tick", 0.0f, 0.2f, [&] { ++ticks; });
    owner->Cancel("Cancelled");
    EXPECT_TRUE(owner->IsScheduled("Born"));
    EXPECT_FALSE(owner->IsScheduled("Cancelled"));
    for (int i = 0; i < 2; ++i) engine.Step(kFrame);
    EXPECT_EQ(born, 0);
    engine.Step(kFrame);
    EXPECT_EQ(born, 1);
    EXPECT_FALSE(owner->IsScheduled("Born"));
    for (int i = 0; i < 7; ++i) engine.Step(kFrame);  // 1.0 s in all
    // Repeats count from the due time and not from the actual call: counted from the first call at
    // 0.1 s, they would come to 5 by 1.0 s.
    EXPECT_EQ(ticks, 6) << "at the first step, then at 0.2, 0.4, 0.6, 0.8 and 1.0 s";
    Component::Destroy(owner);
    engine.Step(kFrame);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(ticks, 6) << "a destroyed owner's calls are gone";
}
