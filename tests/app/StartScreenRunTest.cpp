// The game as ./play starts it, with no scene asked for: the start screen with its
// logo and loading bar, and the click that goes on to the home scene once loaded.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using nlohmann::json;

// The scene the shipped scene table names as home.
std::string HomeSceneName() {
    std::ifstream in(std::filesystem::path(BOWSTAND_ASSETS) / "Resources/Data/TarnGameData.json");
    const json table = json::parse(in);
    for (const json& entry : table["sceneTransitionConfig"]["sceneTypeToNameArray"])
        if (entry["sceneType"] == "HOMESCENE") return entry["sceneName"];
    return "";
}

bool Played(const json& report, const std::string& clip) {
    const json& sounds = report["sounds"];
    return std::any_of(sounds.begin(), sounds.end(), [&](const json& s) { return s["clip"] == clip; });
}

class StartScreenRunTest : public apptest::ScriptedRuns {
protected:
    StartScreenRunTest() : ScriptedRuns("start") {}

    json Run(const json& input, const std::string& language, double seconds) {
        app::RunOptions options;
        options.language = language;
        options.seconds = seconds;
        return apptest::RunToReport(Scripted(options, input));
    }
};

// The first frames are before start-up has reported: a click then does nothing.
const json kEarlyClick = {{"frame", 2}, {"click", "StartSceneView"}};

TEST_F(StartScreenRunTest, TheLogoIsTheLanguagesAndAClickBeforeTheGameHasLoadedDoesNothing) {
    const json chinese = Run(json::array({kEarlyClick}), "CN", 2.0);
    EXPECT_EQ(chinese["state"]["scene"], "StartScene");
    EXPECT_EQ(apptest::TextAt(chinese, "StartSceneView/Logo_CHN/Plate/Title"), "弓之守卫");
    EXPECT_EQ(apptest::TextAt(chinese, "StartSceneView/Logo_US/Plate/Title"), "") << "the English logo shows too";
    EXPECT_EQ(apptest::TextAt(chinese, "StartSceneView/Text"), "点击开始") << "the prompt shows once loaded";
    EXPECT_FALSE(Played(chinese, "UI_Click"));
    apptest::ExpectNoErrors(chinese);

    const json english = Run(json::array(), "EN", 0.5);
    EXPECT_EQ(apptest::TextAt(english, "StartSceneView/Logo_US/Plate/Title"), "BOWSTAND");
    EXPECT_EQ(apptest::TextAt(english, "StartSceneView/Logo_CHN/Plate/Title"), "");
}

TEST_F(StartScreenRunTest, AClickOnceLoadedGoesOnToTheHomeScene) {
    const json report = Run(json::array({kEarlyClick, {{"time", 1.0}, {"click", "StartSceneView"}}}), "EN", 5.0);
    EXPECT_EQ(report["state"]["scene"], HomeSceneName());
    EXPECT_TRUE(Played(report, "UI_Click"));
    apptest::ExpectNoErrors(report);
}

}  // namespace
