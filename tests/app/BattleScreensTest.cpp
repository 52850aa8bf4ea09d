// The pause and result screens in whole battles run headless, judged by the reports:
// what is on top of the stack, what the profile and the preferences hold, and the
// game time that passed.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"

namespace {

using nlohmann::json;

using apptest::kFrame;

struct Battle {
    std::string mode = "main";
    std::string stage = "1001";
    bool autoplay = true;
    std::optional<double> seconds;
    std::optional<int> frames;
    json input = json::array();
};

class BattleScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("bowstand-screens-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    json Run(const Battle& battle) {
        const std::string name = "run" + std::to_string(runs++);
        std::ofstream(dir / (name + ".input.json")) << battle.input.dump();
        app::RunOptions options;
        options.headless = true;
        options.autoplay = battle.autoplay;
        options.scene = "FightScene";
        options.stage = battle.stage;
        options.mode = battle.mode;
        options.seconds = battle.seconds;
        options.frames = battle.frames;
        options.dataDir = (dir / (name + "-data")).string();
        options.inputScript = (dir / (name + ".input.json")).string();
        options.reportFile = (dir / (name + ".json")).string();
        options.logLevel = "info";
        return apptest::RunToReport(options);
    }

    std::filesystem::path dir;
    int runs = 0;
};

using apptest::ExpectNoErrors;
using apptest::FrameOf;
using apptest::Stack;
using apptest::TextAt;

TEST_F(BattleScreensTest, AWonStageShowsTheVictoryPaysItsGoldOnceAndMovesTheStoryOn) {
    // Played on past the victory, the autopilot goes on to the next battle: the clock
    // runs again there and the victory is paid no second time.
    Battle battle;
    battle.seconds = 110.0;
    const json later = Run(battle);
    ASSERT_TRUE(later.is_object());
    ExpectNoErrors(later);
    const int winFrame = FrameOf(later, "GAME_WIN");
    ASSERT_GT(winFrame, 0) << "the autopilot did not win the first stage";
    ASSERT_LT(winFrame * kFrame, 100.0) << "no time left for the next battle";
    EXPECT_EQ(later["state"]["profile"]["Gold"], 200 + 120);
    EXPECT_FALSE(later["state"]["clock"]["paused"]);
    EXPECT_GT(later["gameTime"].get<double>(), winFrame * kFrame + 5.0) << "the next battle stood still";
    EXPECT_EQ(std::count(Stack(later).begin(), Stack(later).end(), "WinView"), 0);

    // Pause pressed in the very frame the result arrives: the victory takes its place,
    // one screen is open, time stands still behind it and the gold is paid once.
    battle.seconds.reset();
    battle.frames = winFrame + 40;
    battle.input = json::array({{{"frame", winFrame}, {"key", "Space"}}, {{"frame", winFrame + 2}, {"key", "Space"}}});
    const json won = Run(battle);
    ExpectNoErrors(won);
    EXPECT_EQ(FrameOf(won, "GAME_WIN"), winFrame);
    EXPECT_EQ(Stack(won), json::array({"WinView", "FightView"}));
    EXPECT_EQ(won["state"]["profile"]["Gold"], 320);
    EXPECT_EQ(won["state"]["profile"]["MainMissionProgress"], "1002");
    EXPECT_EQ(TextAt(won, "WinViewBG/bg/CoinNum"), "+120");
    EXPECT_EQ(TextAt(won, "WinViewBG/box_title/title"), "Victory!");
    EXPECT_TRUE(won["state"]["clock"]["paused"]);
    EXPECT_NEAR(won["gameTime"].get<double>(), winFrame * kFrame, 2 * kFrame) << "time ran on behind the victory";

    // Its way out is the map of the home scene; a second press while the cover rises
    // reaches no button.
    battle.input = json::array({{{"frame", winFrame + 5}, {"click", "WinView/WinViewBG/ButtonQuit"}},
                                {{"frame", winFrame + 9}, {"click", "WinView/WinViewBG/ButtonQuit"}}});
    battle.frames = winFrame + 110;  // the doors of the way home have opened by then
    const json left = Run(battle);
    EXPECT_EQ(left["state"]["scene"], "HomeScene");
    EXPECT_EQ(Stack(left), json::array({"MapView", "ChooseView", "HomeSceneMainMenuView"}));
    for (const json& line : left["log"])
        EXPECT_EQ(line["text"].get<std::string>().find("already under way"), std::string::npos) << line["text"];
    EXPECT_FALSE(left["state"]["clock"]["paused"]);
    EXPECT_EQ(left["state"]["profile"]["Gold"], 320);
}

TEST_F(BattleScreensTest, ThePauseScreenStopsTimeAndContinueOrEscapeResumesIt) {
    Battle battle;
    battle.autoplay = false;
    battle.frames = 200;
    battle.input = json::array({{{"frame", 50}, {"key", "Space"}},
                                {{"frame", 100}, {"click", "PauseView/box_2/Button_continue"}},
                                {{"frame", 150}, {"key", "Escape"}}});
    const json report = Run(battle);
    ExpectNoErrors(report);
    // Paused from frame 50 to 100, then again from 150 to the end.
    EXPECT_NEAR(report["gameTime"].get<double>(), 100 * kFrame, 2 * kFrame);
    EXPECT_EQ(Stack(report)[0], "PauseView");
    EXPECT_EQ(TextAt(report, "box_2/Button_continue/Text"), "Resume");
    EXPECT_EQ(TextAt(report, "box_2/Button_music/Text"), "Music: On");

    battle.frames = 120;
    battle.input = json::array({{{"frame", 50}, {"key", "Escape"}}, {{"frame", 80}, {"key", "Escape"}}});
    const json escaped = Run(battle);
    EXPECT_NEAR(escaped["gameTime"].get<double>(), 90 * kFrame, 2 * kFrame);
    EXPECT_TRUE(Stack(escaped).empty() || Stack(escaped)[0] != "PauseView");
    EXPECT_FALSE(escaped["state"]["clock"]["paused"]);
}

TEST_F(BattleScreensTest, AnEndlessDefeatShowsItsStatisticsAndStoresTheHighScore) {
    Battle battle;
    battle.mode = "endless";
    battle.stage = "";
    battle.seconds = 110.0;
    const json later = Run(battle);
    ExpectNoErrors(later);
    const int failFrame = FrameOf(later, "GAME_FAIL");
    ASSERT_GT(failFrame, 0);
    const int best = later["state"]["preferences"]["HighScore"];
    EXPECT_GT(best, 0);
    EXPECT_FALSE(later["state"]["clock"]["paused"]) << "the autopilot's next run stood still";

    battle.seconds.reset();
    battle.frames = failFrame + 20;
    const json report = Run(battle);
    ExpectNoErrors(report);
    EXPECT_EQ(Stack(report)[0], "StatsView");
    EXPECT_EQ(report["state"]["battle"]["endlessTotalFuck"], best);
    EXPECT_EQ(report["state"]["preferences"]["HighScore"], best);
    EXPECT_EQ(TextAt(report, "bg/txt_scoretitle/txt_score"), std::to_string(best));
    EXPECT_EQ(TextAt(report, "bg/txt_scoretitle/txt_haha"), "New record!");
    // The loot shown is the loot credited: the profile started with 200 gold and 20 diamonds.
    const json& profile = report["state"]["profile"];
    EXPECT_EQ(TextAt(report, "bg/img_reward/img_coin/Text"), std::to_string(profile["Gold"].get<int>() - 200));
    EXPECT_EQ(TextAt(report, "bg/img_reward/img_diamond/Text"), std::to_string(profile["Diamond"].get<int>() - 20));
}

// A covered screen's buttons do nothing; the endless question ends the run.
TEST_F(BattleScreensTest, QuittingAPausedEndlessRunAsksAndThenShowsTheStatistics) {
    Battle battle;
    battle.mode = "endless";
    battle.stage = "";
    battle.autoplay = false;
    battle.frames = 60;
    battle.input = json::array({{{"frame", 20}, {"key", "Space"}},
                                {{"frame", 25}, {"click", "PauseView/box_2/Button_suggestion"}},
                                {{"frame", 30}, {"click", "PauseView/box_2/Button_continue"}},
                                {{"frame", 31}, {"key", "Space"}}});
    const json asked = Run(battle);
    EXPECT_EQ(Stack(asked)[0], "UiCommonView");
    EXPECT_EQ(Stack(asked)[1], "PauseView");
    EXPECT_NEAR(asked["gameTime"].get<double>(), 20 * kFrame, 2 * kFrame);

    battle.input.push_back({{"frame", 40}, {"click", "UiCommonView/background/confirm"}});
    const json ended = Run(battle);
    ExpectNoErrors(ended);
    ASSERT_FALSE(Stack(ended).empty());
    EXPECT_EQ(Stack(ended)[0], "StatsView");
    EXPECT_EQ(std::count(Stack(ended).begin(), Stack(ended).end(), "PauseView"), 0);
    EXPECT_EQ(ended["state"]["preferences"]["HighScore"], 0);
}

}  // namespace
