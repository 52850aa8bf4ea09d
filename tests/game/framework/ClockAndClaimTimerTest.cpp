/*
 * Checks the game clock and the claim timers that count on it. The fixture loads and initialises
 * the data asset, then puts a TimeManager stamped 1000 and a ClaimTimerHelper on one node, so
 * expected stamps are small round numbers. Tests move time only by stepping the engine, and the
 * clock's stamp and the timers' countdowns follow the scaled game time that results. Claim state
 * is also read back from the preference store.
 */
#include "FrameworkFixture.h"
#include "engine/core/Node.h"
#include "game/framework/ClaimTimerHelper.h"
#include "game/framework/TarnGameData.h"
#include "game/framework/TimeManager.h"

using namespace TarnGame;

namespace {

class ClockTest : public FrameworkTest {
protected:
    ClockTest() {
        data = engine::Resources::Get().Load<TarnScriptableObject>("Data/TarnGameData");
        data->Init();
        node = engine::Node::Create("Framework");
        clock = node->AddComponent<TimeManager>();
        clock->SetTimeStamp(1000);
        helper = node->AddComponent<ClaimTimerHelper>();
    }
    // Quarter-second frames add up to whole seconds exactly.
    void Seconds(int seconds) {
        // Seconds(3) is 12 steps; the step size is given in unscaled time, so at time scale 0 the
        // same call moves no stamp.
        for (int i = 0; i < seconds * 4; ++i) engine.Step(0.25);
    }

    std::shared_ptr<TarnScriptableObject> data;
    engine::Node* node = nullptr;
    TimeManager* clock = nullptr;
    ClaimTimerHelper* helper = nullptr;
};

}  // namespace

TEST_F(ClockTest, FrameTimeIsClampedAndZeroWhilePaused) {
    // A 0.1 s frame is over the cap and reads as 0.033, while 0.02 is under it and passes
    // unchanged.
    engine.Step(0.1);
    EXPECT_FLOAT_EQ(TimeManager::FrameTime(), 0.033f);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(TimeManager::FrameTime(), 0.02f);

    clock->Pause(false);
    EXPECT_TRUE(TimeManager::Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "Pause(false) leaves the time scale";
    // The time scale is still 1 here, so the zero frame time comes from the pause flag alone.
    engine.Step(0.02);
    EXPECT_EQ(TimeManager::FrameTime(), 0.0f);

    clock->UnPause(true);
    clock->SetTimeScale(0.0f);
    EXPECT_FALSE(TimeManager::Paused()) << "SetTimeScale does not pause";
    clock->TogglePause(true);
    EXPECT_TRUE(TimeManager::Paused());
    // A float argument picks the overload that resumes at the given scale instead of restoring 1.
    clock->UnPause(0.5f);
    EXPECT_FALSE(TimeManager::Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(ClockTest, PauseNotifiesAndASecondClockIsReported) {
    int pauses = 0, resumes = 0;
    // Adding the comparison counts a call only if the sender is this clock.
    clock->GamePaused.Add([&](TimeManager* sender) { pauses += sender == clock; });
    clock->GameUnPaused.Add([&](TimeManager* sender) { resumes += sender == clock; });
    clock->Pause(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    clock->UnPause(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);

    TimeManager* second = engine::Node::Create("Other")->AddComponent<TimeManager>();
    EXPECT_TRUE(engine::Log::Contains("More than one TimeManager found in the scene.", engine::LogLevel::Error));
    // The error is only a report: the newer clock still takes over as the instance.
    EXPECT_EQ(TimeManager::Instance(), second);
}

TEST_F(ClockTest, TimeStampRunsOnScaledGameTime) {
    Seconds(3);
    EXPECT_EQ(clock->TimeStamp(), 1003);
    engine.Timing().SetTimeScale(0.0f);
    Seconds(10);
    EXPECT_EQ(clock->TimeStamp(), 1003);
}

TEST_F(ClockTest, ClaimTimersAllowOneClaimPerPeriod) {
    ClaimTimerObject* gift = helper->GetClaimTimer(ClaimTimerType::DailyGift);
    ClaimTimerObject* recruit = helper->GetClaimTimer(ClaimTimerType::RecruitingRefresh);
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(recruit, nullptr);
    EXPECT_EQ(gift->slotName, "gift") << "the first record of a type wins";
    EXPECT_TRUE(engine::Log::Contains("Timer已经被添加，类型：DailyGift", engine::LogLevel::Info));
    EXPECT_EQ(helper->GetClaimTimer(ClaimTimerType::SpecialReward), nullptr);
    EXPECT_TRUE(engine::Log::Contains("类型：SpecialReward 不存在", engine::LogLevel::Info));

    // Available at once, or a whole period away.
    gift->Refresh();
    EXPECT_TRUE(gift->IsReady());
    EXPECT_EQ(gift->GetTimeToClaim(), 0);
    EXPECT_EQ(gift->ContinuePeriods(), -1);
    // The recruiting timer starts with its whole period of 5 to wait, counted from the stamp 1000
    // it saves, whereas the gift starts claimable.
    EXPECT_EQ(recruit->GetTimeToClaim(), 5);
    EXPECT_EQ(engine::Preferences::GetInt("recruit_time_stamp"), 1000);
    EXPECT_FALSE(engine::Preferences::HasKey("gift_continue_periods"));

    // Claimed at stamp 1000 with a period of 5: at 1004 one second is left, the stopped stretch
    // adds nothing, and at 1005 the gift is ready again.
    gift->Claim();
    EXPECT_EQ(gift->ContinuePeriods(), 0);
    Seconds(4);
    gift->Refresh();
    EXPECT_FALSE(gift->IsReady()) << "one second early";
    EXPECT_EQ(gift->GetTimeToClaim(), 1);
    engine.Timing().SetTimeScale(0.0f);
    Seconds(3);
    EXPECT_EQ(gift->GetTimeToClaim(), 1) << "the countdown stands still while time is stopped";
    engine.Timing().SetTimeScale(1.0f);
    Seconds(1);
    gift->Refresh();
    EXPECT_TRUE(gift->IsReady()) << "exactly one period";

    // No game time passes between these claims, yet both are counted, taking the periods from 0 to
    // 2.
    gift->Claim();
    gift->Claim();
    EXPECT_EQ(gift->ContinuePeriods(), 2);
    EXPECT_EQ(engine::Preferences::GetInt("gift_continue_periods"), 2);
}
