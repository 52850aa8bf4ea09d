/*
 * Pins down how an event copes with listeners that change it while it is being raised, how the
 * seeded generator draws, saves and restores, and how a step's length turns into game time. The
 * event and random tests work on plain objects, while the time test needs an Engine, whose Step
 * feeds the static Time readings.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <glm/geometric.hpp>

using namespace engine;

TEST(Event, ListenersChangedDuringRaiseApplyToTheNextRaise) {
    Event<int> event;
    std::vector<std::string> calls;
    ListenerId second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // A listener removed before its turn is skipped in the raise under way, while one added
        // waits for the next, so raise 2 logs one "added" and not two. The fault thrown in between
        // does not keep it from running.
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Add([](int) { throw std::runtime_error("listener fault"); });
    event(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    Event<int> copy = event;
    EXPECT_TRUE(copy.Empty()) << "copies carry no listeners";
}

TEST(Random, SeededSequenceIsRepeatableAndInRange) {
    RandomState a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        const float f = a.Range(-1.0f, 1.0f);
        // b repeats the draws of a, or the two would be out of step at the next comparison.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(glm::length(a.InsideUnitCircle()), 1.0f);
        b.InsideUnitCircle();
    }
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range yields its minimum";
    RandomState c(42);
    EXPECT_EQ(c.NextU32(), RandomState(42).NextU32());
    EXPECT_NE(RandomState(1).NextU32(), RandomState(2).NextU32());
}

TEST(Random, GoesOnFromASavedState) {
    engine::RandomState random(5);
    random.NextU32();
    const engine::RandomState::State saved = random.Save();
    const std::uint32_t next = random.NextU32();
    engine::RandomState other(9);
    ASSERT_TRUE(other.Restore(saved));
    EXPECT_EQ(other.NextU32(), next);
    // A refused state leaves the generator as it was, which the comparison of saves below shows.
    EXPECT_FALSE(other.Restore({0, 0, 0, 0})) << "all zeroes is no state of the generator";
    EXPECT_EQ(other.Save(), random.Save());
}

TEST(Time, DeltaIsScaledAndCappedGameTimeAccumulates) {
    Engine engine;
    engine.Timing().SetTimeScale(2.0f);
    engine.Step(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    engine.Step(5.0);  // a stall
    // The cap comes before the scale: 5 s is cut to 1/3 s and then doubled, adding 2/3 s to the
    // 0.2 s so far.
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::GameTime(), 0.2 + 2.0 / 3.0, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
}
