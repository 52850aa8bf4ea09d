// `bowstand --bot` from a new profile, judged by its reports: the bot plays through
// the real screens with the input a player gives, wins the first stage, spends
// between battles, claims the daily gift once a period, earns gold on an earlier stage
// at a wall, and a seed replays the same.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using nlohmann::json;

constexpr std::int32_t kDay = 86400;
constexpr std::int32_t kFirstDay = 1767225600;  // the headless runs' own clock

// The bot's own lines of a report's log: one per battle, purchase and gift.
std::vector<std::string> BotLines(const json& report) {
    std::vector<std::string> lines;
    for (const json& line : report["log"]) {
        const std::string text = line["text"];
        if (text.rfind("bot: ", 0) == 0) lines.push_back(text);
    }
    return lines;
}

class PlayerBotRunTest : public apptest::ScriptedRuns {
protected:
    PlayerBotRunTest() : ScriptedRuns("bot") {}

    json RunBot(const std::string& data, double seconds, std::int32_t clock = kFirstDay, const std::string& assets = "") {
        app::RunOptions options;
        options.assetsDir = assets;
        options.headless = true;
        options.bot = true;
        options.seconds = seconds;
        options.clock = std::to_string(clock);
        options.dataDir = (dir / data).string();
        options.reportFile = (dir / (data + "-" + std::to_string(reports++) + ".json")).string();
        options.logLevel = "info";
        return apptest::RunToReport(options);
    }

    // The shipped content with stage 1002 made a wall: drakes of the top level, one a
    // second, which burn the hero off the wall whatever the army.
    std::string AssetsWithAWall() const {
        std::ifstream in(std::filesystem::path(BOWSTAND_ASSETS) / "Resources/Data/StrategyGameData.json");
        json tables = json::parse(in);
        for (json& stage : tables["stageDataConfig"]["stageDataList"])
            if (stage["id"] == "1002")
                for (const char* list : {"opponentunitList_Init", "opponentunitList_Loop"})
                    for (json& entry : stage[list]) entry = {{"opponentId", "11715"}, {"nextGap", 1.0}};
        const std::filesystem::path copy = dir / "assets";
        std::filesystem::copy(BOWSTAND_ASSETS, copy, std::filesystem::copy_options::recursive);
        std::ofstream(copy / "Resources/Data/StrategyGameData.json", std::ios::trunc) << tables.dump();
        return copy.string();
    }

private:
    int reports = 0;
};

// Two new profiles, one seed: the same first battles, won, and the same purchases,
// each taking off the gold its price button showed.
TEST_F(PlayerBotRunTest, WinsTheFirstStageSpendsThroughTheScreensAndReplaysItsSeed) {
    const json first = RunBot("first", 260.0);
    const json again = RunBot("again", 260.0);
    ASSERT_TRUE(first.is_object());
    apptest::ExpectNoErrors(first);
    const json& bot = first["state"]["bot"];
    ASSERT_GE(bot["battles"].get<int>(), 2) << first["log"].dump();
    EXPECT_EQ(bot["stages"]["1001"], json({{"tries", 1}, {"wins", 1}}));
    EXPECT_EQ(BotLines(first), BotLines(again));
    EXPECT_EQ(first["state"]["profile"], again["state"]["profile"]);

    ASSERT_FALSE(bot["purchases"].empty()) << "the bot bought nothing between battles";
    for (const json& purchase : bot["purchases"]) {
        EXPECT_GT(purchase["price"].get<int>(), 0) << purchase.dump();
        EXPECT_EQ(purchase["paid"], purchase["price"]) << purchase.dump();
    }
    const std::vector<std::string> lines = BotLines(first);
    ASSERT_FALSE(lines.empty());
    const auto battle = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("battle 1 ") != std::string::npos; });
    ASSERT_NE(battle, lines.end());
    EXPECT_EQ(battle->rfind("bot: battle 1 stage 1001 won ", 0), 0u) << *battle;
    EXPECT_NE(battle->find(" try 1"), std::string::npos) << *battle;
}

// The calendar's first day at once, nothing more the same day, the second day a
// day (and a minute) later; each claim adds diamonds to the profile.
TEST_F(PlayerBotRunTest, ClaimsTheDailyGiftOncePerPeriod) {
    const json dayOne = RunBot("gift", 12.0);
    const json sameDay = RunBot("gift", 12.0);
    const json nextDay = RunBot("gift", 12.0, kFirstDay + kDay + 60);
    for (const json* report : {&dayOne, &sameDay, &nextDay}) ASSERT_TRUE(report->is_object());
    EXPECT_EQ(dayOne["state"]["bot"]["gifts"], 1);
    EXPECT_EQ(sameDay["state"]["bot"]["gifts"], 0);
    EXPECT_EQ(nextDay["state"]["bot"]["gifts"], 1);
    const int start = dayOne["state"]["profile"]["Diamond"];
    EXPECT_EQ(sameDay["state"]["profile"]["Diamond"], start);
    // The bot may spend the gift at once: what it paid in diamonds counts back.
    int spent = 0;
    for (const json& purchase : nextDay["state"]["bot"]["purchases"])
        if (purchase["purse"] == "diamonds") spent += purchase["paid"].get<int>();
    EXPECT_GT(nextDay["state"]["profile"]["Diamond"].get<int>() + spent, start);
    const std::vector<std::string> lines = BotLines(nextDay);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bot: daily gift day 2"), lines.end());
}

// A loss pays nothing, and the bot leaves home with less gold than anything costs: at
// a wall it wins gold on the stage before, again after each win there, until it has
// bought something, and only then tries the wall again.
TEST_F(PlayerBotRunTest, AtAWallEarnsGoldOnTheStageBeforeUntilItCanBuy) {
    const json report = RunBot("wall", 540.0, kFirstDay, AssetsWithAWall());
    ASSERT_TRUE(report.is_object());
    apptest::ExpectNoErrors(report);
    std::vector<std::string> seen;  // battles, replays and purchases from the first loss on
    for (const std::string& line : BotLines(report)) {
        if (seen.empty() && line.find("stage 1002 lost") == std::string::npos) continue;
        if (line.find(" battle ") != std::string::npos) seen.push_back(line.substr(line.find("stage "), 14));
        else if (line.find("replays") != std::string::npos) seen.push_back(line.substr(5));
        else if (line.find("bought") != std::string::npos) seen.push_back("bought");
    }
    ASSERT_GE(seen.size(), 5u) << report["log"].dump();
    EXPECT_EQ(seen[1], "replays chapter 1 stage 1 for gold");
    // Each battle after the loss: a replay of 1001 while nothing has been bought since
    // the loss; 1002 again once something has.
    bool bought = false;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] == "bought") bought = true;
        if (seen[i].rfind("stage ", 0) != 0) continue;
        EXPECT_EQ(seen[i], bought ? "stage 1002 los" : "stage 1001 won") << i;
        if (seen[i] == "stage 1002 los") bought = false;
        else if (!bought) EXPECT_EQ(seen[i - 1], "replays chapter 1 stage 1 for gold") << i;
    }
    EXPECT_NE(std::find(seen.begin() + 1, seen.end(), "stage 1002 los"), seen.end()) << "no second try at the wall";
    EXPECT_EQ(report["state"]["bot"]["stages"]["1002"]["wins"], 0);
}

}  // namespace
