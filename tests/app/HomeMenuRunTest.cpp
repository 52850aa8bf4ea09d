// The home menu as the shipped program runs it headless: the back key's quit dialog
// and interstitial, the game's own quit, and the rate-us prompt over launches.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/platform/Preferences.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using apptest::Click;
using apptest::Key;
using nlohmann::json;

class HomeMenuRunTest : public apptest::ScriptedRuns {
protected:
    HomeMenuRunTest() : ScriptedRuns("home") {}

    // Runs the home scene for `frames` with `input`; `before` runs once the data
    // folder is open, before the game starts up (the stored launch counter).
    json Run(int frames, const json& input, const std::function<void()>& before = {}) {
        app::RunOptions options;
        options.scene = "HomeScene";
        options.frames = frames;
        options.logLevel = "debug";
        options = Scripted(options, input);
        {
            app::GameApp game(options, nullptr);
            if (before) before();
            EXPECT_EQ(game.Run(), 0);
        }
        std::ifstream in(options.reportFile);
        return json::parse(in, nullptr, false);
    }
    static void StoreLaunches(int launches) { engine::Preferences::SetInt("allow_rate_us", launches); }
};

std::size_t Clicks(const json& report) {
    return std::count_if(report["sounds"].begin(), report["sounds"].end(),
                         [](const json& sound) { return sound["clip"] == "UI_Click"; });
}

std::size_t LogLines(const json& report, const std::string& a, const std::string& b) {
    return std::count_if(report["log"].begin(), report["log"].end(), [&](const json& line) {
        const std::string text = line["text"];
        return text.find(a) != std::string::npos && text.find(b) != std::string::npos;
    });
}

TEST_F(HomeMenuRunTest, BackOnTheBareMenuAsksOnceAndTheConfirmEndsTheGame) {
    // The interstitial has loaded by frame 120; the second and third backs find the
    // dialog open and do nothing, however long after.
    const json asked = Run(400, json::array({Key(120, "Escape"), Key(130, "Escape"), Key(330, "Escape")}));
    ASSERT_TRUE(asked.is_object());
    apptest::ExpectNoErrors(asked);
    EXPECT_EQ(asked["frames"], 400);
    EXPECT_EQ(apptest::Stack(asked), json::array({"QuitGameView", "HomeSceneMainMenuView"}));
    EXPECT_EQ(apptest::TextAt(asked, "QuitGameView/bg/Text"), "Do you really want to quit?");
    const json& music = asked["sounds"][0];
    EXPECT_EQ(music["clip"], "homebg");
    EXPECT_TRUE(music["loop"].get<bool>());
    EXPECT_EQ(Clicks(asked), 1u);
    EXPECT_EQ(LogLines(asked, "interstitial", ": shown"), 1u);

    // Confirm ends the run at once, the game's own way: the run stops early and cleanly.
    const json quit = Run(400, json::array({Key(120, "Escape"), Click(140, "QuitGameView/bg/confirm")}));
    ASSERT_TRUE(quit.is_object());
    apptest::ExpectNoErrors(quit);
    EXPECT_LE(quit["frames"].get<int>(), 142);
}

TEST_F(HomeMenuRunTest, TheFifteenthLaunchAsksForARatingUntilTheBoxIsTicked) {
    // Fourteen launches stored: this one is the fifteenth.
    const json fifteenth = Run(60, json::array(), [] { StoreLaunches(14); });
    ASSERT_TRUE(fifteenth.is_object());
    apptest::ExpectNoErrors(fifteenth);
    EXPECT_EQ(apptest::Stack(fifteenth), json::array({"RateUsView", "HomeSceneMainMenuView"}));
    EXPECT_EQ(apptest::TextAt(fifteenth, "RateUsView/bg/confirm/Text"), "Rate us");

    // Cancelled without the tick: it asks again at the next launch. Ticked twice (on,
    // then off again) and cancelled: the same.
    const json untick = Run(90, json::array({Click(40, "RateUsView/bg/checkTick"), Click(50, "RateUsView/bg/checkTick"),
                                             Click(60, "RateUsView/bg/cancel")}));
    EXPECT_EQ(apptest::Stack(untick), json::array({"HomeSceneMainMenuView"}));
    EXPECT_EQ(untick["state"]["preferences"]["allow_rate_us"], 15);
    const json ticked = Run(90, json::array({Click(40, "RateUsView/bg/checkTick"), Click(60, "RateUsView/bg/cancel")}));
    EXPECT_EQ(apptest::Stack(ticked), json::array({"HomeSceneMainMenuView"}));
    EXPECT_EQ(ticked["state"]["preferences"]["allow_rate_us"], -1);

    // Ticked and cancelled: never again.
    const json later = Run(60, json::array());
    apptest::ExpectNoErrors(later);
    EXPECT_EQ(apptest::Stack(later), json::array({"HomeSceneMainMenuView"}));
}

TEST_F(HomeMenuRunTest, RatingOpensTheStorePageAndStopsThePrompt) {
    const json rated = Run(60, json::array({Click(40, "RateUsView/bg/confirm")}), [] { StoreLaunches(20); });
    ASSERT_TRUE(rated.is_object());
    apptest::ExpectNoErrors(rated);
    EXPECT_EQ(rated["urlsOpened"].size(), 1u);
    EXPECT_EQ(apptest::Stack(rated), json::array({"HomeSceneMainMenuView"}));
    EXPECT_EQ(rated["state"]["preferences"]["allow_rate_us"], -1);
}

}  // namespace
