// The game as a new player starts it, with nothing on the command line but an input
// script: the start screen, the home menu, the mode choice, the map, the first
// stage's briefing and its battle fought with taps on the field and the summon key;
// the victory's way out is the map with the second stage reached, and a restart
// keeps it.
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using nlohmann::json;

json ClickAt(double time, const std::string& path) { return {{"time", time}, {"click", path}}; }

// From the start screen to the briefing of the chapter's stage `button`.
json WayToTheBriefing(const std::string& button) {
    return json::array({ClickAt(1.0, "StartSceneView"), ClickAt(4.0, "HomeSceneMainMenuView/play"),
                        ClickAt(4.5, "ChooseView/ButtonPanel/ButtonQuick"), ClickAt(5.0, "MapView/map1/" + button)});
}

// A shot every 0.7 s at the right of the field, and unit 1 called with about one
// shot in three, from `from` seconds on until `until`.
void AddTheFight(json& script, double from, double until) {
    for (int i = 0;; ++i) {
        const double at = static_cast<double>(static_cast<int>((from + 0.7 * i) * 100.0 + 0.5)) / 100.0;
        if (at > until) return;
        script.push_back({{"time", at}, {"tap", {900, 420}}});
        if (static_cast<int>(at * 2.0) % 3 == 0) script.push_back({{"time", at + 0.05}, {"key", "1"}});
    }
}

class CampaignRunTest : public apptest::ScriptedRuns {
protected:
    CampaignRunTest() : ScriptedRuns("campaign") {}

    json Run(const json& script, const std::string& data, std::optional<double> seconds, std::optional<int> frames) {
        app::RunOptions options;  // no scene: the game's own first one
        options.seconds = seconds;
        options.frames = frames;
        options.logLevel = "info";
        return apptest::RunToReport(Scripted(options, script, data));
    }
};

TEST_F(CampaignRunTest, FromTheStartScreenThroughTheFirstBattleToTheSecondStage) {
    json script = WayToTheBriefing("Button_1/map1");
    script.push_back(ClickAt(5.5, "LevelInfo/bg/Button"));
    AddTheFight(script, 8.0, 305.0);
    const json probe = Run(script, "probe", 310.0, std::nullopt);
    ASSERT_TRUE(probe.is_object());
    EXPECT_EQ(probe["state"]["scene"], "FightScene");
    const int winFrame = apptest::FrameOf(probe, "GAME_WIN");
    ASSERT_GT(winFrame, 0) << "the first stage was not won with taps and the summon key";

    // The same play, stopped at the victory, whose way out is pressed.
    json played = json::array();
    for (const json& step : script)
        if (!step.contains("tap") && !step.contains("key")) played.push_back(step);
    const double frameTime = 1.0 / app::RunOptions{}.fps;
    AddTheFight(played, 8.0, winFrame * frameTime - 1.0);
    played.push_back(apptest::Click(winFrame + 5, "WinView/WinViewBG/ButtonQuit"));
    const json back = Run(played, "player", std::nullopt, winFrame + 110);
    apptest::ExpectNoErrors(back);
    EXPECT_EQ(apptest::FrameOf(back, "GAME_WIN"), winFrame);
    EXPECT_EQ(back["state"]["scene"], "HomeScene");
    EXPECT_EQ(apptest::Stack(back), json::array({"MapView", "ChooseView", "HomeSceneMainMenuView"}));
    EXPECT_EQ(back["state"]["profile"]["MainMissionProgress"], "1002");
    EXPECT_EQ(back["state"]["profile"]["Gold"], 200 + 120);

    // A restart: the second stage's briefing opens, the third stage is still closed.
    json again = WayToTheBriefing("Button_3/map3");
    again.push_back(ClickAt(5.5, "MapView/map1/Button_2/map2"));
    const json restarted = Run(again, "player", std::nullopt, 400);
    apptest::ExpectNoErrors(restarted);
    EXPECT_EQ(apptest::Stack(restarted), json::array({"LevelInfo", "MapView", "ChooseView", "HomeSceneMainMenuView"}));
    EXPECT_EQ(apptest::TextAt(restarted, "bg/txt_coin/txt_coin"), "200");
}

}  // namespace
