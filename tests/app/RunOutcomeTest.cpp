// How a run ends: runs that cannot do what the command line asked stop with the
// cause, and the report is written whatever the run logged.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// Gives each test a fresh folder. Runs within one test share its save folder and overwrite the
// same report.json, so read a report before starting the next run.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-run-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own buffer, and the
        // path is kept only after it succeeds.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw, so a failed clean-up does not fail the test.
        std::filesystem::remove_all(dir_, ec);
    }

    app::RunOptions Options(double seconds) const {
        app::RunOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.dataDir = (dir_ / "data").string();
        options.reportFile = (dir_ / "report.json").string();
        options.timeUrl = "http://127.0.0.1:1/times.php";  // refused at once
        return options;
    }
    json Report() const {
        std::ifstream in(dir_ / "report.json");
        // With exceptions off, a missing or malformed report parses to a discarded value, for
        // which is_object() is false. Tests that index into the report check that first.
        return json::parse(in, nullptr, false);
    }
    // The level must match exactly, the text may stand anywhere in the line. An empty text matches
    // every line of that level.
    static std::size_t Lines(const json& report, const std::string& level, const std::string& text) {
        return static_cast<std::size_t>(std::count_if(report["log"].begin(), report["log"].end(), [&](const json& line) {
            return line["level"] == level && line["text"].get<std::string>().find(text) != std::string::npos;
        }));
    }

    // The shipped content with one file of it replaced by `bytes`.
    std::string AssetsWith(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path shipped = BOWSTAND_ASSETS;
        const std::filesystem::path copy = dir_ / "assets";
        // Copies the whole tree so that the shipped files stay untouched. Without an overwrite
        // option the copy throws if its files already exist, so remove the folder before calling
        // this again in the same test.
        std::filesystem::copy(shipped, copy, std::filesystem::copy_options::recursive);
        std::ofstream(copy / relative, std::ios::binary | std::ios::trunc) << bytes;
        return copy.string();
    }

    std::filesystem::path dir_;
};

TEST_F(RunTest, RunsThatCannotDoWhatTheyWereAskedExitNonZeroWithTheCause) {
    // An empty stage is passed on as it is. The cause is the start of the expected message, not
    // the whole of it.
    struct Case {
        const char* name;
        std::string scene, stage;
        bool brokenTable;
        const char* cause;
    };
    const Case cases[] = {
        {"no such stage", "FightScene", "9999", false, "--stage 9999 names no stage of the tables"},
        {"no such scene", "NoSuchScene", "", false, "scene NoSuchScene failed to load: no scene file"},
        {"a rejected table", "FightScene", "", true, "game data Data/StrategyGameData failed to initialise"},
    };
    for (const Case& c : cases) {
        app::RunOptions options = Options(20.0);
        options.scene = c.scene;
        options.stage = c.stage;
        if (c.brokenTable) {
            std::ifstream in(std::filesystem::path(BOWSTAND_ASSETS) / "Resources/Data/StrategyGameData.json");
            // Starts from the shipped table, so that the repeated stage is the one thing wrong
            // with it.
            json tables = json::parse(in);
            auto& stages = tables["stageDataConfig"]["stageDataList"];
            stages.push_back(stages[0]);  // a duplicate key
            options.assetsDir = AssetsWith("Resources/Data/StrategyGameData.json", tables.dump());
        }
        {
            app::GameApp game(options, nullptr);
            EXPECT_EQ(game.Run(), 1) << c.name;
            // Position 0 means the cause has to begin with the expected text; what follows it is
            // free.
            EXPECT_EQ(game.Failure().Cause().find(c.cause), 0u) << c.name << ": " << game.Failure().Cause();
        }
        const json report = Report();
        ASSERT_TRUE(report.is_object()) << c.name;
        EXPECT_EQ(Lines(report, "error", c.cause), 1u) << c.name << ": one line names the cause";
        // The 20 repeats the seconds given to Options above, making the bound 900 frames. Change
        // the two together.
        EXPECT_LT(report["frames"].get<int>(), 45 * 20) << c.name << ": the run stops there";
        EXPECT_NE(report["state"]["scene"], c.scene) << c.name << ": the scene asked for never ran";
        EXPECT_TRUE(report["state"]["battle"].is_null()) << c.name;
        // Clears the way for the next case that copies the assets.
        std::filesystem::remove_all(dir_ / "assets");
    }
}

TEST_F(RunTest, AWindowShowsTheCauseInsteadOfAnEmptyScene) {
    // Run is not called: the failure is raised by hand and a single frame is stepped, so the zero
    // seconds play no part.
    app::GameApp game(Options(0.0), nullptr);
    app::RunFailure shown(game.Engine(), true);  // as a window run has it
    shown.Fail("--stage 9999 names no stage of the tables");
    game.Engine().StepFrames(1);
    ASSERT_EQ(game.Engine().Scenes().Active().Name(), "ErrorScene");
    engine::Node* message = game.Engine().Scenes().Active().Find("Canvas/Message");
    // Fatal, because the next line dereferences the node.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<engine::Text>()->GetText(), "--stage 9999 names no stage of the tables");
}

TEST_F(RunTest, ALanguageTheGameLacksIsNamedWithTheOneUsed) {
    struct Case {
        const char* code;
        const char* warning;  // empty: none
    };
    // The expected warnings break off where the list of languages or the language in use would
    // follow, so adding a language at the end of that list does not upset them.
    const Case cases[] = {
        {"XX", "--lang XX: the game has no texts in that language (it has en, zh, "},
        {"12", "Language: \"12\" is not a language code; the language in use ("},
        {"zh-CN", ""},
        {"pt_BR.UTF-8", ""},
        {"CN", ""},  // the game's own code, as the screenshots' runs give it
        {"en-GB", ""},
    };
    for (const Case& c : cases) {
        app::RunOptions options = Options(0.1);
        options.language = c.code;
        {
            app::GameApp game(options, nullptr);
            EXPECT_EQ(game.Run(), 0) << c.code;
        }
        const json report = Report();
        // Both kinds of warning are counted for each code, so one that draws the wrong kind, or
        // both, is caught as well as one that draws none.
        const std::size_t languageLines = Lines(report, "warning", "--lang") + Lines(report, "warning", "Language:");
        // The first character of an empty string is the terminator, which is false, so those codes
        // expect no line at all.
        EXPECT_EQ(languageLines, *c.warning ? 1u : 0u) << c.code;
        if (*c.warning) {
            EXPECT_EQ(Lines(report, "warning", c.warning), 1u) << c.code;
        }
    }
}

TEST_F(RunTest, TheStartScreenLeftRunningLogsNoMoreThanItsStartUp) {
    std::size_t lines[2] = {};
    // The second run lasts fifteen times as long, so a line repeated even once a minute would make
    // the counts differ.
    const double seconds[2] = {20.0, 300.0};
    for (int i = 0; i < 2; ++i) {
        {
            app::GameApp game(Options(seconds[i]), nullptr);
            EXPECT_EQ(game.Run(), 0);
        }
        lines[i] = Report()["log"].size();
    }
    EXPECT_EQ(lines[1], lines[0]) << "what repeats in play belongs at debug level";
    // Equal counts alone would also pass if start-up itself were noisy.
    EXPECT_LT(lines[0], 10u);
}

TEST_F(RunTest, TheTestBattleSceneBootsTheFrameworkOnce) {
    app::RunOptions options = Options(4.0);
    options.scene = "FightScene_Test";
    {
        app::GameApp game(options, nullptr);
        EXPECT_EQ(game.Run(), 0);
    }
    const json report = Report();
    EXPECT_EQ(Lines(report, "info", "SUCCESS"), 1u);
    EXPECT_EQ(report["state"]["scene"], "FightScene_Test");
    EXPECT_FALSE(report["state"]["battle"].is_null()) << "the battle was set up";
    // The empty text matches any error, so this asks for none whatsoever.
    EXPECT_EQ(Lines(report, "error", ""), 0u);
}

TEST_F(RunTest, TheReportIsWrittenWhateverBytesTheRunLogged) {
    app::RunOptions options = Options(0.5);
    {
        app::GameApp game(options, nullptr);
        // Neither of the last two bytes can occur in UTF-8, which JSON text requires; nlohmann's
        // dump throws on such bytes by default.
        engine::Preferences::SetString("playerName", std::string("Ar\xff\xfe", 4));
        engine::Log::Warning(std::string("a stray byte: \xc3("));
        EXPECT_EQ(game.Run(), 0);

        // A report that cannot be written leaves no temporary file behind.
        std::filesystem::create_directories(dir_ / "taken" / "report.json");
        // A directory already holds the report's name, so no file can be put there and the write
        // has to fail.
        EXPECT_FALSE(game.GetReport().Write(game.Engine(), (dir_ / "taken" / "report.json").string()));
        // The one entry left is that directory itself; a leftover temporary file would make it
        // two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "taken"), {}), 1);
    }
    const json report = Report();
    ASSERT_TRUE(report.is_object());
    // Each bad byte turns into its own replacement character, EF BF BD, so two bytes give two of
    // them.
    EXPECT_EQ(report["state"]["preferences"]["playerName"], "Ar\xef\xbf\xbd\xef\xbf\xbd");
    // C3 opens a two-byte sequence that "(" cannot complete. Just the C3 is replaced, and the
    // bracket survives.
    EXPECT_EQ(Lines(report, "warning", "a stray byte: \xef\xbf\xbd("), 1u);
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
