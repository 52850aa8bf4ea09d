// The first stage as a new player plays it, with nothing but taps on the field and
// the summon key: the lessons, the fight, the victory screen and its pay.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"

namespace {

using nlohmann::json;

TEST(PlayedBattle, TapsOnTheFieldAndTheSummonKeyWinTheFirstStage) {
    const auto dir = std::filesystem::temp_directory_path() / ("bowstand-played-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A shot every 0.7 s at the right of the field, and unit 1 called with about
    // one shot in three.
    json script = json::array();
    for (int i = 0; i < 420; ++i) {
        const double at = static_cast<double>(static_cast<int>((1.0 + 0.7 * i) * 100.0 + 0.5)) / 100.0;
        script.push_back({{"time", at}, {"tap", {900, 420}}});
        if (static_cast<int>(at * 2.0) % 3 == 0) script.push_back({{"time", at + 0.05}, {"key", "1"}});
    }
    std::ofstream((dir / "script.json").string()) << script.dump();

    app::RunOptions options;
    options.headless = true;
    options.scene = "FightScene";
    options.stage = "1001";
    options.seconds = 290.0;
    options.inputScript = (dir / "script.json").string();
    options.dataDir = (dir / "data").string();
    options.reportFile = (dir / "report.json").string();
    options.logLevel = "off";
    const json report = apptest::RunToReport(options);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(report.is_object());

    int wins = 0;
    for (const json& e : report["events"]) wins += e["event"] == "GAME_WIN";
    EXPECT_EQ(wins, 1);
    for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    const json& state = report["state"];
    ASSERT_FALSE(state["ui"]["stack"].empty());
    EXPECT_EQ(state["ui"]["stack"][0], "WinView");
    EXPECT_EQ(state["profile"]["Gold"], 200 + 120);
    EXPECT_EQ(state["profile"]["MainMissionProgress"], "1002");
}

}  // namespace
