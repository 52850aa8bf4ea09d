// Shipped battles played to their end by the autopilot, as `bowstand --headless
// --autoplay --scene FightScene` runs them, judged by their reports alone.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"

namespace {

using nlohmann::json;

using apptest::kFrame;

// The name keeps the data and report of each run apart within a directory belonging to this
// process. An empty stage is passed on as it is, which the endless test relies on.
json RunBattle(const std::string& name, const std::string& stage, const std::string& mode, double seconds) {
    const auto dir = std::filesystem::temp_directory_path() / ("bowstand-autoplay-" + std::to_string(::getpid()));
    app::RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.scene = "FightScene";
    options.stage = stage;
    options.mode = mode;
    options.seconds = seconds;
    options.dataDir = (dir / ("data-" + name)).string();
    options.reportFile = (dir / (name + ".json")).string();
    options.logLevel = "off";
    json report = apptest::RunToReport(options);
    // The report is already in memory, so the whole directory can go, and saved data cannot leak
    // into a later run.
    std::filesystem::remove_all(dir);
    return report;
}

std::size_t Count(const json& events, const std::string& name) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const json& e) { return e["event"] == name; }));
}

// A death that settles the battle: either base, or the hero himself. The lookups default to an
// empty string because a sender need not carry both fields.
bool Decisive(const json& death) {
    const json& sender = death["sender"];
    return sender.value("node", "") == "PlayerBase" || sender.value("node", "") == "EnemyBase" ||
           sender.value("characterId", "") == "Player";
}

bool IsResult(const json& e) { return e["event"] == "GAME_WIN" || e["event"] == "GAME_FAIL"; }

// The events of the first battle: the autopilot goes on to the next one after the result.
json FirstBattle(const json& events) {
    // The result event itself is kept as the last one. Without a result all events are copied, and
    // the caller's count of results then fails.
    json first = json::array();
    for (const json& e : events) {
        first.push_back(e);
        if (IsResult(e)) break;
    }
    return first;
}

// What every finished battle's report must show, whoever wins.
void ExpectAFoughtAndDecidedBattle(const json& report) {
    ASSERT_TRUE(report.is_object());
    const json events = FirstBattle(report["events"]);
    // The log covers the whole run, so an error in a later battle fails the test too.
    for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    EXPECT_GT(Count(events, "CHARACTER_BORN"), 0u);
    EXPECT_GT(Count(events, "CHANGE_BLOOD"), 0u);
    EXPECT_GT(Count(events, "CHANGE_ENERGY"), 0u) << "the autopilot summoned nobody";

    // Every opponent's death credits its yield before the next post reads the energy.
    int credited = 0;
    // The reading of the latest event that carried energy; events without the field leave it
    // alone.
    int energy = -1;
    for (const json& e : events) {
        if (!e.contains("energy")) continue;
        const int now = e["energy"];
        // Energy must not drop between the previous reading and an opponent's death, and only a
        // real rise counts as credited: 10 then 15 counts, 15 then 15 passes without counting.
        // Decisive deaths are left out.
        if (e["event"] == "CHARACTER_DEAD" && e["sender"]["team"] == "Opponent" && !Decisive(e)) {
            EXPECT_GE(now, energy);
            credited += now > energy;
        }
        energy = now;
    }
    EXPECT_GT(credited, 0) << "no kill credited energy";

    const auto decisive = std::find_if(events.begin(), events.end(),
                                       [](const json& e) { return e["event"] == "CHARACTER_DEAD" && Decisive(e); });
    ASSERT_NE(decisive, events.end()) << "the battle was not decided";
    // FirstBattle stops at the first result, so this can only fail when there is none; it also
    // guards the dereference of result below.
    ASSERT_EQ(Count(events, "GAME_WIN") + Count(events, "GAME_FAIL"), 1u);
    const auto result = std::find_if(events.begin(), events.end(), IsResult);
    // The result follows the deciding death by 1.5 seconds of game time, give or take one and a
    // half frames.
    EXPECT_NEAR(result->at("gameTime").get<double>() - decisive->at("gameTime").get<double>(), 1.5, 1.5 * kFrame);
    // Only the fall of EnemyBase wins; losing PlayerBase or the hero must report GAME_FAIL.
    const bool enemyBaseFell = (*decisive)["sender"].value("node", "") == "EnemyBase";
    EXPECT_EQ((*result)["event"], enemyBaseFell ? "GAME_WIN" : "GAME_FAIL");

    const auto& sounds = report["sounds"];
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const json& s) { return s["clip"] == "dianji"; }))
        << "a summon is pressed with its sound";
}

// Besides the shared checks, the endless kill counter must still be zero after a run in main mode.
TEST(AutoplayBattle, TheFirstStageIsFoughtToOneResult) {
    const json report = RunBattle("main", "1001", "main", 100.0);
    ExpectAFoughtAndDecidedBattle(report);
    EXPECT_EQ(report["state"]["battle"]["endlessTotalFuck"], 0);
}

TEST(AutoplayBattle, EndlessModeCountsItsKillsAndGoesOnToTheNextBattle) {
    const json report = RunBattle("endless", "", "endless", 100.0);
    ExpectAFoughtAndDecidedBattle(report);
    // The battle running at the end counts its own kills from zero.
    std::size_t opponentsKilled = 0;
    // Recounts the kills from the events by the same rule as above, starting over at each result.
    // With 12 kills, a result and then 3 more, the state must show 3.
    std::size_t results = 0;
    for (const json& e : report["events"]) {
        if (IsResult(e)) {
            ++results;
            opponentsKilled = 0;
        }
        // A fallen enemy base is a decisive death and is not counted as a kill.
        if (e["event"] == "CHARACTER_DEAD" && e["sender"]["team"] == "Opponent" && !Decisive(e)) ++opponentsKilled;
    }
    EXPECT_EQ(report["state"]["battle"]["endlessTotalFuck"], opponentsKilled);
    // Makes sure the search below finds a result to start from.
    ASSERT_GE(results, 1u);
    const json& events = report["events"];
    const auto first = std::find_if(events.begin(), events.end(), IsResult);
    // The search starts at the first result, so births in the first battle cannot satisfy it.
    EXPECT_TRUE(std::any_of(first, events.end(), [](const json& e) { return e["event"] == "CHARACTER_BORN"; }))
        << "a second battle began after the first result";
    // The run must end in the battle scene, not in a menu.
    EXPECT_EQ(report["state"]["scene"], "FightScene");
}

}  // namespace
