// The way into a campaign battle and back, as the shipped program runs it headless:
// the home menu, mode choice, map, briefing, battle, victory, and the map again with
// the next stage reached, also after a restart.
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using apptest::Click;
using nlohmann::json;

struct MapRun {
    std::string scene = "HomeScene";
    bool autoplay = false;
    std::optional<double> seconds;
    std::optional<int> frames;
    json input = json::array();
};

class StageMapRunTest : public apptest::ScriptedRuns {
protected:
    StageMapRunTest() : ScriptedRuns("map") {}

    json Run(const MapRun& run, const std::string& data) {
        app::RunOptions options;
        options.autoplay = run.autoplay;
        options.scene = run.scene;
        options.stage = "1001";
        options.seconds = run.seconds;
        options.frames = run.frames;
        options.logLevel = "info";
        return apptest::RunToReport(Scripted(options, run.input, data));
    }
};

TEST_F(StageMapRunTest, TheBriefingStartsTheBattleAndAVictoryLeadsBackToTheNextStage) {
    // From the home menu to the first stage's battle, which the autopilot fights.
    const json way = json::array({Click(40, "HomeSceneMainMenuView/play"), Click(50, "ChooseView/ButtonPanel/ButtonQuick"),
                                  Click(62, "MapView/map1/Button_1/map1"), Click(75, "LevelInfo/bg/Button")});
    MapRun into;
    into.autoplay = true;
    into.seconds = 120.0;
    into.input = way;
    const json probe = Run(into, "probe");
    ASSERT_TRUE(probe.is_object());
    const int winFrame = apptest::FrameOf(probe, "GAME_WIN");
    ASSERT_GT(winFrame, 75) << "the battle begun from the briefing was not won";

    // The same run, with the victory's way out pressed: the home scene opens on the
    // map, with stage 2 reached.
    into.seconds.reset();
    into.frames = winFrame + 110;  // the doors of the way home have opened by then
    into.input.push_back(Click(winFrame + 5, "WinView/WinViewBG/ButtonQuit"));
    const json back = Run(into, "player");
    apptest::ExpectNoErrors(back);
    EXPECT_EQ(apptest::FrameOf(back, "GAME_WIN"), winFrame);
    EXPECT_EQ(back["state"]["scene"], "HomeScene");
    EXPECT_EQ(apptest::Stack(back), json::array({"MapView", "ChooseView", "HomeSceneMainMenuView"}));
    EXPECT_EQ(back["state"]["profile"]["MainMissionProgress"], "1002");

    // After a restart the second stage still opens; the third does not.
    MapRun again;
    again.frames = 90;
    again.input = json::array({Click(40, "HomeSceneMainMenuView/play"), Click(50, "ChooseView/ButtonPanel/ButtonQuick"),
                               Click(62, "MapView/map1/Button_3/map3"), Click(75, "MapView/map1/Button_2/map2")});
    const json restarted = Run(again, "player");
    apptest::ExpectNoErrors(restarted);
    EXPECT_EQ(apptest::Stack(restarted), json::array({"LevelInfo", "MapView", "ChooseView", "HomeSceneMainMenuView"}));
    EXPECT_EQ(apptest::TextAt(restarted, "bg/txt_coin/txt_coin"), "200");
}

}  // namespace
