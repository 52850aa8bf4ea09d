// The battle camera in the shipped game, judged by headless reports: the hero walks
// right (key C held) and the camera goes with him inside the field.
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

json RunBattle(const std::string& name, const std::string& mode, const std::string& stage, double seconds,
         const json& input) {
    const auto dir = std::filesystem::temp_directory_path() / ("bowstand-camera-" + std::to_string(::getpid()) + name);
    std::filesystem::create_directories(dir);
    app::RunOptions options;
    options.headless = true;
    options.scene = "FightScene";
    options.stage = stage;
    options.mode = mode;
    options.seconds = seconds;
    options.dataDir = (dir / "data").string();
    options.reportFile = (dir / "report.json").string();
    options.logLevel = "warning";
    if (!input.is_null()) {
        options.inputScript = (dir / "input.json").string();
        std::ofstream(options.inputScript) << input.dump();
    }
    json report = apptest::RunToReport(options);
    std::filesystem::remove_all(dir);
    return report;
}

TEST(BattleCamera, FollowsTheWalkingHeroInsideTheFieldAndReportsItself) {
    const json walk = json::array({{{"frame", 5}, {"keyDown", "C"}}});
    const json early = RunBattle("early", "main", "1001", 1.0, walk);
    const json later = RunBattle("later", "main", "1001", 6.0, walk);
    ASSERT_TRUE(early.is_object() && later.is_object());
    for (const json& line : later["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    const json& before = early["state"]["camera"];
    const json& after = later["state"]["camera"];
    EXPECT_EQ(after["mode"], "FollowTarget_Area");
    EXPECT_EQ(after["paused"], false);
    const double x0 = before["position"][0], x1 = after["position"][0];
    EXPECT_GT(x1, x0 + 4.0) << "the camera went with him";
    // Its centre stays inside the area: from the keep's end to the field's width.
    const double aspect = 16.0 / 9.0;
    EXPECT_GE(x1, aspect * 3.795 - 6.76 - 1e-3);
    EXPECT_LE(x1, 27.38 - aspect * 3.78 + 1e-3);
    // Close enough that the fighters read: a screen's height of at most 12 units.
    EXPECT_LE(after["orthographicSize"].get<double>(), 6.0);
    EXPECT_EQ(after["position"][1], before["position"][1]);
}

TEST(BattleCamera, EndlessModeOpensOnTheNightFieldWithoutFaults) {
    const json report = RunBattle("endless", "endless", "9001", 1.0, nullptr);
    ASSERT_TRUE(report.is_object());
    for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    EXPECT_EQ(report["state"]["camera"]["mode"], "FollowTarget_Area");
}

}  // namespace
