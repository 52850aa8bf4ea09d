// The first battle's lessons: a guided first shot, then a first summon, once.
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/LTLocalization.h"
#include "tests/game/screens/HudFixture.h"

namespace battletest {
namespace {

using TarnGame::GuideManager;

class TutorialTest : public HudTest {
protected:
    // Looked up afresh on each call, because the component leaves its node once the lessons are
    // over; null then means that there is nothing more to teach.
    GuideManager* Guide() const { return flow->GetNode()->GetComponent<GuideManager>(); }
    // Runs until `done` holds, at most `seconds` of frames (game time may stand still).
    template <class Done>
    bool Until(Done done, float seconds) {
        // Counts frames instead of game time, which stands still during a lesson. The condition is
        // tested before each step and once more after the last, so a result from the final frame
        // still counts.
        for (int i = 0; i < static_cast<int>(seconds * kFps) && !done(); ++i) engine.StepFrames(1);
        return done();
    }
    static glm::vec2 Field() { return {640.0f, 450.0f}; }
};

TEST_F(TutorialTest, ANewPlayerIsLedThroughHisFirstShotAndFirstSummonOnce) {
    Data().fightCandidateConfig.fightCandidateList = {"100"};
    Open("1001");
    ASSERT_NE(Guide(), nullptr) << AllErrors();

    ASSERT_TRUE(Until([&] { return Guide()->NextStep() == 1; }, 60.0f)) << "no opponent came within reach";
    EXPECT_TRUE((engine::Time::TimeScale() == 0.0f));
    ASSERT_TRUE(Guide()->finger);
    ASSERT_TRUE(Guide()->guideTip);
    EXPECT_EQ(Guide()->guideTip->Find("Text")->GetComponent<engine::Text>()->GetText(),
              TarnGame::LTLocalization::GetText("4001"));
    // Taken before the shot, so that the wait below follows this one opponent whatever the guide
    // does next.
    Character* pupil = Guide()->enemy100.Get();
    ASSERT_NE(pupil, nullptr);

    Tap(Field());
    ASSERT_TRUE(Until([&] { return pupil->IsDead; }, 5.0f)) << "the guided arrow did not kill";
    EXPECT_FALSE(Guide()->finger);
    EXPECT_FALSE(Guide()->guideTip);

    engine::Node* mask = Hud()->GetNode()->Find("GuideMask");
    ASSERT_TRUE(Until([&] { return mask->ActiveSelf(); }, 5.0f)) << "the summon lesson did not begin";
    EXPECT_TRUE((engine::Time::TimeScale() == 0.0f));
    // Noted while time stands still, so a lower value afterwards is the price of the summon.
    const std::int32_t energy = flow->CurrentMp();
    Tap(Field());
    engine.StepFrames(3);
    EXPECT_TRUE((engine::Time::TimeScale() == 0.0f)) << "only a summon ends the lesson";

    // The key has to work although the game is stopped, since the summon is what sets time going
    // again.
    PressKey("1");
    engine.StepFrames(2);
    EXPECT_FALSE((engine::Time::TimeScale() == 0.0f));
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_LT(flow->CurrentMp(), energy);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_TRUE(engine::Preferences::HasKey(GuideManager::kGuideOverKey));

    // The second battle finds the key stored by the first and has no guide at all.
    Open("1001");
    EXPECT_EQ(Guide(), nullptr) << "a taught player is not taught again";
}

TEST_F(TutorialTest, OtherStagesTeachNothing) {
    Open("1002");
    // Unlike a taught player's battle, this stage has a guide, but it stays at step 0 and never
    // stops the time.
    ASSERT_NE(Guide(), nullptr);
    Seconds(30.0f);
    EXPECT_FALSE((engine::Time::TimeScale() == 0.0f));
    EXPECT_EQ(Guide()->NextStep(), 0u);
}

}  // namespace
}  // namespace battletest
