// The game walked without a mouse: from the start screen through the home menu, the
// mode choice, the map and the briefing into the first battle, its pause screen and
// back out to the home menu, once with the keyboard's arrows, Enter and Escape, and
// once with a game controller's d-pad, A, B and Start.
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using nlohmann::json;

// What each step of the walk is, in the keyboard's words.
enum class Press { Down, Ok, Back, Pause };

struct Walk {
    double time;
    Press press;
};

// Each screen is given time to open before its first press. The first Ok on the
// start screen only brings out the focus; the home menu's first Down does the same.
const Walk kWalk[] = {
    {1.0, Press::Ok},   {1.3, Press::Ok},                                          // start screen
    {4.0, Press::Down}, {4.3, Press::Down}, {4.6, Press::Down}, {4.9, Press::Ok},  // home menu: play
    {5.8, Press::Ok},                                                              // mode choice: chapters
    {6.8, Press::Down}, {7.2, Press::Ok},                                          // map: stage 1
    {8.3, Press::Ok},                                                              // briefing: fight
    {12.0, Press::Pause}, {12.3, Press::Down}, {12.6, Press::Ok},                  // pause: leave
    {16.0, Press::Back},                                                           // mode choice: back
};

json Script(const std::map<Press, json>& as, const json& start = json::array()) {
    json script = start;
    for (const Walk& step : kWalk) {
        json entry = as.at(step.press);
        entry["time"] = step.time;
        script.push_back(entry);
    }
    return script;
}

class MenuWalkRunTest : public apptest::ScriptedRuns {
protected:
    MenuWalkRunTest() : ScriptedRuns("menuwalk") {}

    // The walk stopped at `seconds`.
    json Run(const json& script, double seconds) {
        app::RunOptions options;
        options.seconds = seconds;
        options.logLevel = "info";
        return apptest::RunToReport(Scripted(options, script, "data" + std::to_string(++runs_)));
    }

    void ExpectTheWholeWalk(const json& script) {
        const json battle = Run(script, 12.45);
        ASSERT_TRUE(battle.is_object());
        EXPECT_EQ(battle["state"]["scene"], "FightScene");
        EXPECT_EQ(apptest::Stack(battle), json::array({"PauseView", "FightView"}));
        EXPECT_EQ(battle["state"]["ui"]["focus"], "Canvas/PauseView/box_2/Button_suggestion");

        const json home = Run(script, 16.6);
        apptest::ExpectNoErrors(home);
        EXPECT_EQ(home["state"]["scene"], "HomeScene");
        EXPECT_EQ(apptest::Stack(home), json::array({"HomeSceneMainMenuView"}));
        EXPECT_GT(apptest::FrameOf(home, "START_LA_GONG"), 0) << "the battle was fought for a while";
    }

private:
    int runs_ = 0;
};

TEST_F(MenuWalkRunTest, ArrowsEnterAndEscapeWalkFromTheStartScreenToABattleAndBack) {
    ExpectTheWholeWalk(Script({{Press::Down, {{"key", "Down"}}},
                               {Press::Ok, {{"key", "Return"}}},
                               {Press::Back, {{"key", "Escape"}}},
                               {Press::Pause, {{"key", "Escape"}}}}));
}

TEST_F(MenuWalkRunTest, TheDpadAAndBWalkTheSameWayAndStartPauses) {
    ExpectTheWholeWalk(Script({{Press::Down, {{"pad", "dpdown"}}},
                               {Press::Ok, {{"pad", "a"}}},
                               {Press::Back, {{"pad", "b"}}},
                               {Press::Pause, {{"pad", "start"}}}},
                              json::array({{{"frame", 1}, {"padAdd", 0}}})));
}

}  // namespace
