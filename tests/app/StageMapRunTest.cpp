// The way into a campaign battle and back, as the shipped program runs it headless:
// mode choice, map, briefing, battle, victory, and the map again with the next stage
// reached, also after a restart.
#include <unistd.h>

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

struct MapRun {
    std::string scene = "ModeChoice";
    bool autoplay = false;
    std::optional<double> seconds;
    std::optional<int> frames;
    json input = json::array();
};

class StageMapRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("bowstand-map-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    json Run(const MapRun& run, const std::string& data) {
        const std::string name = "run" + std::to_string(runs++);
        std::ofstream(dir / (name + ".input.json")) << run.input.dump();
        app::RunOptions options;
        options.headless = true;
        options.autoplay = run.autoplay;
        options.scene = run.scene;
        options.stage = "1001";
        options.seconds = run.seconds;
        options.frames = run.frames;
        options.dataDir = (dir / data).string();
        options.inputScript = (dir / (name + ".input.json")).string();
        options.reportFile = (dir / (name + ".json")).string();
        options.logLevel = "info";
        return apptest::RunToReport(options);
    }

    std::filesystem::path dir;
    int runs = 0;
};

json Click(int frame, const std::string& path) { return {{"frame", frame}, {"click", path}}; }

TEST_F(StageMapRunTest, TheBriefingStartsTheBattleAndAVictoryLeadsBackToTheNextStage) {
    MapRun into;
    into.frames = 100;
    into.input = json::array({Click(40, "ChooseView/ButtonPanel/ButtonQuick"), Click(55, "MapView/map1/Button_1/map1"),
                              Click(70, "LevelInfo/bg/Button")});
    const json started = Run(into, "fresh");
    ASSERT_TRUE(started.is_object());
    apptest::ExpectNoErrors(started);
    EXPECT_EQ(started["state"]["scene"], "FightScene");

    // The battle won, its victory screen's way out is the map, with stage 2 reached.
    MapRun battle;
    battle.scene = "FightScene";
    battle.autoplay = true;
    battle.seconds = 90.0;
    const int winFrame = apptest::FrameOf(Run(battle, "probe"), "GAME_WIN");
    ASSERT_GT(winFrame, 0) << "the autopilot did not win the first stage";
    battle.seconds.reset();
    battle.frames = winFrame + 110;  // the doors of the way home have opened by then
    battle.input = json::array({Click(winFrame + 5, "WinView/WinViewBG/ButtonQuit")});
    const json back = Run(battle, "player");
    apptest::ExpectNoErrors(back);
    EXPECT_EQ(back["state"]["scene"], "ModeChoice");
    EXPECT_EQ(apptest::Stack(back), json::array({"MapView", "ChooseView"}));
    EXPECT_EQ(back["state"]["profile"]["MainMissionProgress"], "1002");

    // After a restart the second stage still opens; the third does not.
    MapRun again;
    again.frames = 90;
    again.input = json::array({Click(40, "ChooseView/ButtonPanel/ButtonQuick"), Click(55, "MapView/map1/Button_3/map3"),
                               Click(70, "MapView/map1/Button_2/map2")});
    const json restarted = Run(again, "player");
    apptest::ExpectNoErrors(restarted);
    EXPECT_EQ(apptest::Stack(restarted), json::array({"LevelInfo", "MapView", "ChooseView"}));
    EXPECT_EQ(apptest::TextAt(restarted, "bg/txt_coin/txt_coin"), "85");
}

}  // namespace
