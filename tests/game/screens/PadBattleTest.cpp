// A battle played with a game controller: walking, aiming, loosing, summoning and
// pausing, and the pause when the pad is pulled out.
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/platform/Input.h"
#include "skeleton/BoneFollower.h"
#include "tests/game/screens/HudFixture.h"

namespace battletest {
namespace {

using engine::InputEvent;
using engine::PadAxis;
using engine::PadButton;

// Plays the pad by queueing its events. Axis and Hold only queue, so the test has to step frames
// itself, while Plug and PressPad step their own. The Hold declared here hides the pointer version
// of HudTest, so a finger cannot be held by that name in these tests.
class PadBattleTest : public HudTest {
protected:
    void Plug(bool in) {
        InputEvent event;
        event.kind = in ? InputEvent::Kind::PadAdded : InputEvent::Kind::PadRemoved;
        InputOf().Queue(event);
        engine.StepFrames(1);
    }
    void Axis(PadAxis axis, float value) {
        InputEvent event;
        event.kind = InputEvent::Kind::PadAxisMove;
        event.button = static_cast<int>(axis);
        event.value = value;
        InputOf().Queue(event);
    }
    void Hold(PadButton button, bool down) {
        InputEvent event;
        event.kind = down ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::PadButtonUp;
        event.button = static_cast<int>(button);
        InputOf().Queue(event);
    }
    void PressPad(PadButton button) {
        // Press and release are queued together before a frame runs, so even a press this short
        // must be noticed.
        Hold(button, true);
        Hold(button, false);
        engine.StepFrames(2);
    }
    float HeroX() const { return hero->GetNode()->Position().x; }
};

TEST_F(PadBattleTest, TheSticksWalkAndAimAndTheTriggerLoosesThatWay) {
    OpenQuiet();
    Plug(true);
    const float start = HeroX();
    Axis(PadAxis::LeftX, 0.8f);
    Seconds(0.5f);
    Axis(PadAxis::LeftX, 0.1f);  // inside the dead zone: he stands
    engine.StepFrames(2);
    const float forward = HeroX();
    EXPECT_GT(forward, start);
    Seconds(0.3f);
    EXPECT_EQ(HeroX(), forward);
    // The stick still rests at 0.1, inside the dead zone, so the d-pad alone moves him.
    Hold(PadButton::DpadLeft, true);
    Seconds(0.5f);
    Hold(PadButton::DpadLeft, false);
    engine.StepFrames(2);
    EXPECT_LT(HeroX(), forward) << "the d-pad walks him back";

    // A trigger pulled before the bow may be drawn again looses nothing, so the first shot has to
    // wait for it.
    UntilBowReady();
    // Cosine and sine of 50 degrees, about 0.64 and 0.77, push the stick fully out in that
    // direction, and the bow must take the same angle.
    Axis(PadAxis::RightX, std::cos(glm::radians(50.0f)));
    Axis(PadAxis::RightY, std::sin(glm::radians(50.0f)));
    engine.StepFrames(1);
    EXPECT_NEAR(arm->angle, 50.0f, 0.1f) << "the bow follows the stick";
    for (const auto& unit : arm->armUnitList)
        EXPECT_EQ(unit.arm->GetComponent<skeleton::BoneFollower>()->GetMode(), skeleton::BoneFollower::Mode::Override);
    // The stick is back at its centre before the trigger moves, so the 50 degrees of the shot can
    // only be the remembered direction.
    Axis(PadAxis::RightX, 0.0f);
    Axis(PadAxis::RightY, 0.0f);
    Axis(PadAxis::RightTrigger, 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(Shots(), 0u) << "pulling draws; only letting go looses";
    Axis(PadAxis::RightTrigger, 0.0f);
    engine.StepFrames(2);
    ASSERT_EQ(Shots(), 1u);
    EXPECT_NEAR(arm->Degree(), 50.0f, 0.1f) << "the stick's last direction is kept";
    EXPECT_GT(arm->Speed(), 0.0f);

    // Before the next draw allows it, the trigger looses nothing.
    Axis(PadAxis::RightTrigger, 1.0f);
    // The pull gets a frame of its own before the release, which makes it a complete draw and
    // let-go. The count of 1 is still the first shot.
    engine.StepFrames(1);
    Axis(PadAxis::RightTrigger, 0.0f);
    engine.StepFrames(2);
    EXPECT_EQ(Shots(), 1u);
}

TEST_F(PadBattleTest, ShouldersMoveTheFrameAlongTheBarAndASummonsTheFramedUnit) {
    Data().fightCandidateConfig.fightCandidateList = {"100", "101"};
    OpenQuiet();
    ASSERT_EQ(Hud()->Buttons().size(), 2u);
    engine.StepFrames(1);
    EXPECT_FALSE(Hud()->Pad().SelectionFrame().Visible()) << "no pad, no frame";
    Plug(true);
    engine.StepFrames(1);
    // The frame starts on the first button, which is unit 101 because the bar is reversed.
    EXPECT_EQ(Hud()->Pad().SelectionFrame().Target(), Hud()->Buttons()[0]->GetNode());
    PressPad(PadButton::LeftShoulder);  // round to the far end
    EXPECT_EQ(Hud()->Pad().Selected(), 1u);
    // From index 1, two steps to the right go round to 0 and back to 1, so the wrap is tried in
    // both directions.
    PressPad(PadButton::RightShoulder);
    PressPad(PadButton::RightShoulder);
    EXPECT_EQ(Hud()->Pad().SelectionFrame().Target(), Hud()->Buttons()[1]->GetNode());

    flow->SetCurrentMp(100);
    PressPad(PadButton::A);
    Seconds(0.2f);
    // 100 - 10 = 90; had the unframed 101 been summoned, 88 would be left.
    EXPECT_EQ(flow->CurrentMp(), 90) << "unit 100, the framed one, costs 10";
    ASSERT_EQ(loader->PlayerTeamList.size(), 3u);
    EXPECT_EQ(loader->PlayerTeamList[2]->CharacterData()->Id, "100");
}

TEST_F(PadBattleTest, StartAndBPauseAndContinueAndAPulledPadPauses) {
    Data().fightCandidateConfig.fightCandidateList = {"100"};
    OpenQuiet();
    Plug(true);
    PressPad(PadButton::Start);
    EXPECT_EQ(TopView(), "PauseView");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // With energy to spare, a summon could not fail for its price, so an unchanged 100 shows that
    // the button itself was held back.
    flow->SetCurrentMp(100);
    PressPad(PadButton::A);
    EXPECT_EQ(flow->CurrentMp(), 100) << "the pause screen keeps the summon button";
    // Start and B both work as a switch: the first press pauses and the next one continues.
    PressPad(PadButton::Start);
    EXPECT_EQ(TopView(), "FightView");
    PressPad(PadButton::B);
    EXPECT_EQ(TopView(), "PauseView");
    PressPad(PadButton::B);
    EXPECT_EQ(TopView(), "FightView");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    Plug(false);
    // Plug has already run the frame that takes the removal; this one leaves time for the pause
    // screen to come up.
    engine.StepFrames(1);
    EXPECT_EQ(TopView(), "PauseView") << "a pad pulled out mid-fight pauses it";
    Plug(true);
    // A second removal must not close the pause screen the way a second Start would.
    Plug(false);
    EXPECT_EQ(TopView(), "PauseView") << "and once paused it stays so";
}

}  // namespace
}  // namespace battletest
