/*
 * Plays animations from the loaded skeleton data on an AnimationState and checks what it reports
 * and in what order. The tests advance time with Update, call DrainEvents so that listeners run,
 * and then compare the log a Recorder has gathered. The cases cover looping, one-shot and empty
 * animations, durations, and a listener that changes the animation during delivery.
 */
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

using skeleton::AnimationState;
using skeleton::FiredEvent;
using skeleton::TrackEntry;

namespace {
// Records everything a state delivers, as "start:swing", "event:xing", ...
struct Recorder {
    std::vector<std::string> log;
    // The handlers capture this, so a Recorder must stay at its address and outlive the
    // deliveries. The tests create it before SetAnimation so that the start is logged too.
    explicit Recorder(AnimationState& state) {
        state.Start.Add([this](const TrackEntry& e) { log.push_back("start:" + e.animation->name); });
        state.Complete.Add([this](const TrackEntry& e) { log.push_back("complete:" + e.animation->name); });
        state.End.Add([this](const TrackEntry& e) { log.push_back("end:" + e.animation->name); });
        state.EventFired.Add([this](const TrackEntry&, const FiredEvent& ev) { log.push_back("event:" + ev.Name()); });
    }
    // Moves the log out and leaves it empty, so an expectation sees just what came since the last
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};
using Log = std::vector<std::string>;
}  // namespace

TEST_F(SkeletonTest, LoopingEventsFireOnceEachTimeTheirTimeIsCrossed) {
    auto data = Load();
    AnimationState state;
    Recorder rec(state);
    state.SetAnimation(*data, "swing", true);
    auto step = [&](float dt) {
        state.Update(dt);
        state.DrainEvents();
        return rec.Take();
    };
    EXPECT_EQ(step(0.25f), (Log{"start:swing", "event:begin"})) << "an event at time 0 fires as the animation starts";
    EXPECT_EQ(step(0.25f), (Log{"event:xing"})) << "an event fires in the frame that reaches its time";
    EXPECT_EQ(step(0.25f), Log{});
    EXPECT_EQ(step(0.5f), (Log{"event:dead", "complete:swing", "event:begin"}))
        << "across the wrap: the end's events, the completion, then the new loop's start";
    // Time goes from 1.25 to 3.25, past the loop ends at 2 and 3, so the whole sequence appears
    // twice.
    EXPECT_EQ(step(2.0f), (Log{"event:xing", "event:dead", "complete:swing", "event:begin", "event:xing", "event:dead",
                               "complete:swing", "event:begin"}))
        << "a long frame crosses every loop it spans";
    // Three whole loops of 1 second come off the 3.25 seconds played.
    EXPECT_NEAR(state.Current()->AnimationTime(), 0.25f, 1e-5);
}

TEST_F(SkeletonTest, OnceAnimationsCompleteOnceAndHoldTheirLastPose) {
    auto data = Load();
    AnimationState state;
    Recorder rec(state);
    skeleton::Skeleton pose(data);
    state.SetAnimation(*data, "swing", false);
    state.Update(0.9f);
    state.DrainEvents();
    EXPECT_EQ(rec.Take(), (Log{"start:swing", "event:begin", "event:xing"}));
    state.Update(0.1f);
    state.DrainEvents();
    EXPECT_EQ(rec.Take(), (Log{"event:dead", "complete:swing"})) << "an event at the very end fires with the completion";
    state.Update(5.0f);
    state.DrainEvents();
    EXPECT_EQ(rec.Take(), Log{});
    EXPECT_TRUE(state.Current()->IsComplete());
    // The setup rotation of 90 plus the 90 of swing's last key gives 180, however far time has run
    // past the end.
    state.Apply(pose);
    EXPECT_NEAR(pose.FindBone("upper")->rotation, 180, 1e-3);

    // swing has completed but is still the current entry, so its end is reported when another
    // animation replaces it, not at its completion.
    state.SetAnimation(*data, "empty", false);
    state.Update(0.01f);
    state.DrainEvents();
    EXPECT_EQ(rec.Take(), (Log{"end:swing", "start:empty", "complete:empty"})) << "an empty animation completes at once";
    state.Update(1);
    state.DrainEvents();
    EXPECT_EQ(rec.Take(), Log{});
}

TEST_F(SkeletonTest, DurationsComeFromTheLastKeyOrTheAuthoredLength) {
    auto data = Load();
    AnimationState state;
    EXPECT_EQ(state.Current(), nullptr);
    for (auto [name, duration] : {std::pair{"swing", 1.0f}, {"hold", 2.0f}, {"blink", 1.0f}, {"empty", 0.0f}}) {
        state.SetAnimation(*data, name, true);
        EXPECT_FLOAT_EQ(state.Current()->Duration(), duration) << name;
    }
    state.SetAnimation(*data, "no such animation", true);
    EXPECT_EQ(state.Current()->animation->name, "empty") << "an unknown name changes nothing";
    state.ClearTracks();
    EXPECT_EQ(state.Current(), nullptr);
}

TEST_F(SkeletonTest, ListenersMayReplaceTheAnimationWhileEventsAreDelivered) {
    auto data = Load();
    AnimationState state;
    Recorder rec(state);
    // Added after the Recorder, which has logged complete:swing before this handler brings on the
    // end and the next start. The name test keeps a completion of hold from setting hold again.
    state.Complete.Add([&](const TrackEntry& e) {
        if (e.animation->name == "swing") state.SetAnimation(*data, "hold", true);
    });
    state.EventFired.Add([&](const TrackEntry&, const FiredEvent& ev) {
        if (ev.Name() == "dead") {
            EXPECT_EQ(ev.Int(), 3);
            EXPECT_EQ(ev.String(), "gone");
        }
    });
    state.SetAnimation(*data, "swing", false);
    // Runs half a second beyond swing's length of 1. That excess is not handed on to hold, whose
    // track time is still 0 below.
    state.Update(1.5f);
    state.DrainEvents();
    EXPECT_EQ(rec.Take(), (Log{"start:swing", "event:begin", "event:xing", "event:dead", "complete:swing", "end:swing", "start:hold"}));
    EXPECT_EQ(state.Current()->animation->name, "hold");
    EXPECT_FLOAT_EQ(state.Current()->trackTime, 0.0f) << "the replacement starts from its beginning";
}
