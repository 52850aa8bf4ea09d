// The fight screen as the player meets it: the counters, the summon bar and its
// keys, the speed button, the walking zones and the floating damage numbers.
#include <algorithm>

#include "engine/core/Time.h"
#include "game/screens/battle/BloodPanel.h"
#include "game/ui/HUDText.h"
#include "game/screens/battle/UnitPortraits.h"
#include "tests/game/screens/HudFixture.h"

namespace battletest {
namespace {

// Whether the log warned that nobody heard a post of `type`.
bool WarnedUnheard(const char* type) {
    // The type is looked for anywhere in the text of a warning; entries of other levels are passed
    // over even if they name it.
    for (const engine::LogEntry& entry : engine::Log::Captured())
        if (entry.level == engine::LogLevel::Warning && entry.text.find(type) != std::string::npos) return true;
    return false;
}

TEST_F(HudTest, TheCountersFollowTheBattleAndNoPostGoesUnheard) {
    OpenQuiet();
    ASSERT_NE(Hud(), nullptr) << AllErrors();
    EXPECT_EQ(TopView(), "FightView");
    EXPECT_TRUE(Hud()->normalObj->ActiveSelf());
    EXPECT_FALSE(Hud()->endlessObj->ActiveSelf());
    EXPECT_EQ(Hud()->energyText->GetText(), std::to_string(flow->CurrentMp()));

    // The energy is set before the post, so a listener that reads CurrentMp finds 37 already
    // there.
    flow->SetCurrentMp(37);
    TarnGame::TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_ENERGY, flow);
    TarnGame::TarnEventManager::Instance().PostNotification(TarnEventType::BASE_IS_BEING_ATTACK, flow);
    engine.StepFrames(1);
    EXPECT_EQ(Hud()->energyText->GetText(), "37");
    EXPECT_FALSE(WarnedUnheard("CHANGE_ENERGY"));
    EXPECT_FALSE(WarnedUnheard("BASE_IS_BEING_ATTACK"));
}

TEST_F(HudTest, EndlessShowsItsOwnCountersWithTheKills) {
    // The qualified name picks the base fixture's version that takes a game mode, even if a class
    // in between declares an OpenQuiet of its own.
    BattleTest::OpenQuiet(TarnGame::GameMode::Endless);
    ASSERT_NE(Hud(), nullptr) << AllErrors();
    EXPECT_FALSE(Hud()->normalObj->ActiveSelf());
    EXPECT_TRUE(Hud()->endlessObj->ActiveSelf());
    flow->SetEndlessTotalFuck(12);
    engine.StepFrames(1);
    // The kill text may carry other words around the number, so it is searched for 12, while the
    // gold must read exactly 0.
    const std::string kills = Hud()->endlessKillEnemyCount->GetText();
    EXPECT_NE(kills.find("12"), std::string::npos) << kills;
    EXPECT_EQ(Hud()->endlessGoldText->GetText(), "0");
}

TEST_F(HudTest, TheBarShowsTheLineUpFromItsEndCutToEightAndWithoutUnknownUnits) {
    struct Case {
        std::vector<std::string> lineUp;
        std::vector<std::string> bar;
    };
    // The bar runs from the end of the line-up to its start. An id without a unit leaves no gap,
    // and of ten ids the last eight stay, so 100 and 101 at the front are the ones cut.
    const Case cases[] = {
        {{"100", "101", "102"}, {"102", "101", "100"}},
        {{"100", "nobody", "101"}, {"101", "100"}},
        {{"100", "101", "102", "103", "104", "105", "106", "107", "108", "109"},
         {"109", "108", "107", "106", "105", "104", "103", "102"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineUp.size());
        // The line-up has to be in place before the battle opens, because the bar is filled from
        // it then.
        Data().fightCandidateConfig.fightCandidateList = c.lineUp;
        OpenQuiet();
        ASSERT_NE(Hud(), nullptr) << AllErrors();
        EXPECT_EQ(BarIds(), c.bar);
        // The button that leads to the editor stays hidden as long as the bar has units.
        EXPECT_FALSE(Hud()->lineUpBtn->GetNode()->ActiveSelf());
    }
}

// Each button shows its own unit, drawn when the bar first asks for it: one cell of a
// shared sheet per unit, opaque in the badge and clear outside its round edge, and a
// unit asked for later takes a new cell without touching the others.
TEST_F(HudTest, EachSummonButtonShowsItsOwnUnitsPortrait) {
    // The comparison at the end covers the first two cells of the top row, so the sheet has to
    // start empty for these two units to land there.
    TarnGame::UnitPortraits::Clear();
    Data().fightCandidateConfig.fightCandidateList = {"100", "101"};
    OpenQuiet();
    ASSERT_NE(Hud(), nullptr) << AllErrors();
    std::vector<std::shared_ptr<engine::Sprite>> shown;
    for (const auto& button : Hud()->Buttons()) shown.push_back(button->playerIcon->GetSprite());
    ASSERT_EQ(shown.size(), 2u);
    // Reads the alpha byte, the last of a pixel's four, at a position inside the sprite's own
    // cell. For a cell at (128, 0), pixel (1, 1) lies at Pitch + 129 * 4 + 3, that is Pitch + 519.
    const auto alpha = [](const engine::Sprite& sprite, int x, int y) {
        const engine::Texture& sheet = *sprite.GetTexture();
        return sheet.Pixels()[(sprite.Rect().y + y) * sheet.Pitch() + (sprite.Rect().x + x) * 4 + 3];
    };
    for (const auto& sprite : shown) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetTexture(), shown[0]->GetTexture());
        // In a cell of 128 by 128 pixels, (64, 64) is the middle of the badge and (1, 1) is a
        // corner outside its round edge.
        EXPECT_EQ(alpha(*sprite, 64, 64), 255);
        EXPECT_EQ(alpha(*sprite, 1, 1), 0);
    }
    // The bar is the line-up reversed, so the first button belongs to 101.
    EXPECT_EQ(shown[0]->Name(), "Portrait101");
    EXPECT_NE(shown[0]->Rect().x, shown[1]->Rect().x);
    // A copy of the top 128 pixel rows, one row of cells. Pixels points into the live sheet, so
    // without a copy the later comparison would set the sheet against itself.
    const std::vector<std::uint8_t> before(shown[0]->GetTexture()->Pixels(),
                                           shown[0]->GetTexture()->Pixels() + shown[0]->GetTexture()->Pitch() * 128);
    // The third unit of the table stands for one that the bar has not asked for.
    const auto third = TarnGame::UnitPortraits::For(*Data().characterDataConfig.characterDataList.at(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetTexture(), shown[0]->GetTexture());
    const engine::Texture& sheet = *shown[0]->GetTexture();
    // Two cells of 128 pixels at 4 bytes make 1024 bytes in each row. The comparison stops there
    // because the new portrait may be drawn beyond them.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 2 * 128 * 4; ++x)
            ASSERT_EQ(sheet.Pixels()[y * sheet.Pitch() + x], before[y * sheet.Pitch() + x]) << y << ", " << x;
}

TEST_F(HudTest, KeysAndTapsSummonAndTheButtonsDimWhileTheEnergyIsShort) {
    Data().fightCandidateConfig.fightCandidateList = {"100", "101"};
    OpenQuiet();
    ASSERT_EQ(Hud()->Buttons().size(), 2u);
    CombatPlayerItem* dear = Hud()->Buttons()[0].Get();  // "101", costs 12
    CombatPlayerItem* cheap = Hud()->Buttons()[1].Get();  // "100", costs 10

    // Eleven lies between the two costs, so one button must dim while the other stays lit.
    flow->SetCurrentMp(11);
    TarnGame::TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_ENERGY, flow);
    engine.StepFrames(1);
    EXPECT_FALSE(dear->Affordable());
    EXPECT_LT(dear->playerIcon->Color().r, 0.5f) << "a button the energy cannot pay for is dimmed";
    EXPECT_EQ(dear->mpConsumeText->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(cheap->Affordable());
    EXPECT_EQ(cheap->playerIcon->Color(), glm::vec4(1.0f));

    PressKey("1");  // too dear: nothing happens
    EXPECT_EQ(flow->CurrentMp(), 11);
    // Number keys count the buttons from the left, so 2 summons unit 100 and leaves 11 - 10 = 1.
    PressKey("2");
    Seconds(0.2f);
    EXPECT_EQ(flow->CurrentMp(), 1);
    // Two members are in the team before the summon, so the new unit is the third, at index 2.
    ASSERT_EQ(loader->PlayerTeamList.size(), 3u);
    EXPECT_EQ(loader->PlayerTeamList[2]->CharacterData()->Id, "100");
    // The test posts no CHANGE_ENERGY after the key press; the summon itself has to bring the
    // buttons up to date.
    EXPECT_LT(cheap->playerIcon->Color().r, 0.5f) << "the spent energy dims the button it paid for";

    flow->SetCurrentMp(100);
    TapOn(dear->combatPlayerBtn->GetNode());
    Seconds(0.2f);
    // The tapped button is unit 101, so 100 - 12 = 88.
    EXPECT_EQ(flow->CurrentMp(), 88);
    EXPECT_EQ(Shots(), 0u) << "a tap on the bar is not a shot";
}

TEST_F(HudTest, TheSpeedButtonDoublesTimeWhileTheGameRunsAndIsForgottenByTheNextBattle) {
    OpenQuiet();
    TapOn(Hud()->speedBtn->GetNode());
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_EQ(Hud()->speedText->GetText(), "x2");
    TapOn(Hud()->speedBtn->GetNode());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    TapOn(Hud()->speedBtn->GetNode());
    // The button is at x2 here, and time is stopped behind its back. The next tap must not write a
    // speed of its own, or it would set a paused battle going.
    engine::Time::SetTimeScale(0.0f);  // as the pause screen stops the game
    TapOn(Hud()->speedBtn->GetNode());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "a stopped game stays stopped";
    // Doubled time is put back on purpose, so that the 1.0 read after opening shows that the new
    // battle resets it.
    engine::Time::SetTimeScale(2.0f);
    OpenQuiet();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Hud()->speedText->GetText(), "x1");
}

TEST_F(HudTest, AFingerOnAZoneWalksTheHeroAndLiftingItStopsHim) {
    OpenQuiet();
    const glm::vec2 left = CentreOf(Hud()->leftMoveCollider.Get());
    const glm::vec2 right = CentreOf(Hud()->rightMoveCollider.Get());
    const float start = hero->GetNode()->Position().x;

    // Hold and Lift only queue the event; the frames stepped afterwards deliver it.
    Hold(right);
    Seconds(0.5f);
    Lift(right);
    // Two frames let the release take effect before the position is noted. Noted earlier, the last
    // step of the walk would look like drift.
    engine.StepFrames(2);
    const float forward = hero->GetNode()->Position().x;
    EXPECT_GT(forward, start);
    Seconds(0.3f);
    // Exact equality is meant here: a hero who stands still keeps the very same coordinate.
    EXPECT_EQ(hero->GetNode()->Position().x, forward) << "the walk ends with the finger";

    Hold(left);
    Seconds(0.5f);
    Lift(left);
    engine.StepFrames(2);
    EXPECT_LT(hero->GetNode()->Position().x, forward);
    EXPECT_EQ(Shots(), 0u) << "the zones are not the field";
}

TEST_F(HudTest, HitsRiseOverTheHealthBarsAsTheBloodLost) {
    Data().fightCandidateConfig.fightCandidateList = {"100"};
    OpenTaught();
    ASSERT_NE(Hud(), nullptr) << AllErrors();
    std::vector<std::string> seen;
    // Runs for at most 40 seconds' worth of frames and ends with the first frame that shows a
    // number.
    for (int frame = 0; frame < 40 * kFps && seen.empty(); ++frame) {
        // Once a second the energy is refilled and the first button pressed, so that fighters keep
        // coming until one lands a hit.
        if (frame % kFps == 0) {
            flow->SetCurrentMp(100);
            Hud()->PressButton(0);
        }
        engine.StepFrames(1);
        for (const auto& unit : loader->OpponentTeamList) {
            // An entry of the opponent list can be empty, and a unit may have no panel, so each
            // step of the lookup passes a null on.
            auto* panel = unit ? unit->GetNode()->GetComponentInChildren<TarnGame::BloodPanel>() : nullptr;
            TarnGame::HUDText* rising = panel ? panel->hudText.Get() : nullptr;
            // The numbers hang under targetPoint if one is set, otherwise under the HUDText's own
            // node.
            engine::Node* texts = !rising ? nullptr : rising->targetPoint ? rising->targetPoint.Get() : rising->GetNode();
            for (std::size_t i = 0; texts && i < texts->ChildCount(); ++i)
                if (texts->GetChild(i)->ActiveSelf()) seen.push_back(texts->GetChild(i)->Name());
        }
    }
    ASSERT_FALSE(seen.empty()) << "no opponent was hit in 40 s";
    // Searching backwards from position 0 makes this a test of the beginning: the name must start
    // with HUDText_ and a minus sign, the mark of blood lost.
    EXPECT_EQ(seen.front().rfind("HUDText_-", 0), 0u) << seen.front();
    EXPECT_FALSE(WarnedUnheard("CHANGE_BLOOD"));
}

}  // namespace
}  // namespace battletest
