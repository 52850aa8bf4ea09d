// Battles record themselves, and `--replay` fights them again to the same end:
// autoplayed and player-input battles, the kept files, and replays from elsewhere.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/replay/Replay.h"
#include "app/replay/ReplayRecorder.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using nlohmann::json;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a save that vanished shows up as a mismatch unless it was empty before.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplayRuns : public apptest::ScriptedRuns {
protected:
    ReplayRuns() : ScriptedRuns("replay") {}

    // Lists whatever is in the folder, whatever its extension, and nothing when the folder was not
    // created. Directory order is unspecified, so the sort is what makes front() and back()
    // meaningful: names start with date and time, which puts the oldest first.
    std::vector<std::filesystem::path> Replays(const std::string& data = "data") const {
        std::vector<std::filesystem::path> files;
        const auto folder = dir / data / app::ReplayRecorder::kFolder;
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Leaves out the save folder, input script and report file. Pass the result through Scripted
    // before running it, or RunToReport has no report path to read.
    app::RunOptions Battle(double seconds) const {
        app::RunOptions options;
        options.headless = true;
        options.scene = "FightScene";
        options.stage = "1001";
        options.seconds = seconds;
        options.logLevel = "warning";
        return options;
    }

    // Plays `file` headless and gives back its report.
    json Play(const std::filesystem::path& file) {
        // No scene, stage or length is given here, so what is fought has to come from the replay
        // file. The report gets its own name and does not overwrite the original run's.
        app::RunOptions options;
        options.headless = true;
        options.replayFile = file.string();
        options.reportFile = (dir / "played.json").string();
        options.logLevel = "warning";
        return apptest::RunToReport(options);
    }

    // The battle's own report and its replay's end the same way, and playing the
    // replay leaves the player's save folder as it was.
    void ExpectReplayedAlike(const json& original) {
        // A failed ASSERT here leaves this helper but not the test that called it, so call it
        // last.
        ASSERT_TRUE(original.is_object());
        const std::vector<std::filesystem::path> replays = Replays();
        ASSERT_EQ(replays.size(), 1u);
        // Snapshot taken before playing, since afterwards there is nothing to compare with.
        // Subfolders are skipped; the replay folder is covered by the count at the end.
        std::map<std::string, std::string> saves;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
            if (entry.is_regular_file()) saves[entry.path().filename().string()] = ReadBytes(entry.path());

        const json played = Play(replays[0]);
        ASSERT_TRUE(played.is_object());
        apptest::ExpectNoErrors(played);
        EXPECT_EQ(played["state"], original["state"]);
        for (const auto& [name, bytes] : saves) EXPECT_EQ(ReadBytes(dir / "data" / name), bytes) << name;
        EXPECT_EQ(Replays().size(), 1u) << "playing a replay records nothing";
    }
};

TEST_F(ReplayRuns, AnAutoplayedBattleEndsAsItsReplay) {
    app::RunOptions options = Battle(25.0);
    options.autoplay = true;
    const json original = apptest::RunToReport(Scripted(options, json::array()));
    ASSERT_TRUE(original.is_object());
    // Without this check, two runs that never set up a battle could have equal states and pass.
    EXPECT_FALSE(original["state"]["battle"].is_null());
    ExpectReplayedAlike(original);
}

TEST_F(ReplayRuns, APlayersTapsAndKeysEndAsTheReplay) {
    // Taps on the field, the summon key, and the hero walked right and back.
    json script = json::array();
    // Taps run from 1.0 s to 20.5 s (i = 39), ending before the hero is moved. The two remainders
    // vary the spot: i = 9 taps at 880 + 5*2 = 890, 400 + 9*4 = 436. Every third tap is followed
    // 0.1 s later by the key, 14 presses in all.
    for (int i = 0; i < 40; ++i) {
        const double at = 1.0 + 0.5 * i;
        script.push_back({{"time", at}, {"tap", {880 + 5 * (i % 7), 400 + 9 * (i % 5)}}});
        if (i % 3 == 0) script.push_back({{"time", at + 0.1}, {"key", "1"}});
    }
    // The key is held for 1.5 s, and the move comes a second before the battle's 24 s are up.
    script.push_back({{"time", 21.0}, {"keyDown", "C"}});
    script.push_back({{"time", 22.5}, {"keyUp", "C"}});
    script.push_back({{"time", 23.0}, {"move", {300, 300}}});
    const json original = apptest::RunToReport(Scripted(Battle(24.0), script));
    ASSERT_EQ(Replays().size(), 1u);
    const app::Replay recorded = app::DecodeReplay(ReadBytes(Replays()[0]));
    // 40 taps at two frames each give 80. The bound is a minimum because the keys and the move add
    // input of their own.
    EXPECT_GE(app::DecodeReplayFrames(recorded.inputStream, recorded.frameCount).size(), 80u) << "each tap is two frames";
    ExpectReplayedAlike(original);
}

TEST_F(ReplayRuns, TheNewestTwentyAreKept) {
    const auto folder = dir / "data" / app::ReplayRecorder::kFolder;
    std::filesystem::create_directories(folder);
    // Adding 10 keeps the seconds at two digits (10 to 31), so that name order is age order.
    for (int i = 0; i < 22; ++i)
        std::ofstream(folder / ("20000101-0000" + std::to_string(10 + i) + "-1001-01.replay")) << "old";
    std::ofstream(folder / "notes.txt") << "not a replay";
    app::RunOptions options = Battle(0.5);
    ASSERT_TRUE(apptest::RunToReport(Scripted(options, json::array())).is_object());

    std::vector<std::filesystem::path> replays;
    for (const auto& file : Replays())
        if (file.extension() == ".replay") replays.push_back(file);
    // The 22 old files and the new battle make 23. Keeping 20 drops those ending in 10, 11 and 12,
    // which leaves 13 in front.
    ASSERT_EQ(replays.size(), app::ReplayRecorder::kKept);
    EXPECT_EQ(replays.front().filename(), "20000101-000013-1001-01.replay") << "the oldest three went";
    // Today's date sorts after the year 2000, so the last name is the battle just fought.
    EXPECT_NE(ReadBytes(replays.back()), "old") << "the new battle is kept";
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
}

// A replay from another version or other content is refused with who made it.
TEST_F(ReplayRuns, AReplayFromAnotherGameSaysSoAndIsNotPlayed) {
    // A real recording is the base, so that each case differs from a playable replay in one field.
    ASSERT_TRUE(apptest::RunToReport(Scripted(Battle(0.5), json::array())).is_object());
    ASSERT_EQ(Replays().size(), 1u);
    const app::Replay recorded = app::DecodeReplay(ReadBytes(Replays()[0]));

    // A null version or digest leaves that field as recorded.
    struct Case {
        const char* version;
        const char* digest;
        const char* message;
    };
    std::string version = app::VersionText();  // "bowstand 0.1\n"
    // Cuts out what lies between the space and the final newline: with 13 characters and the space
    // at 8, it takes 13 - 8 - 2 = 3 characters from 9, "0.1".
    version = version.substr(version.find(' ') + 1, version.size() - version.find(' ') - 2);
    const std::string otherVersion = "this replay was recorded by Bowstand 0.0.1; this is Bowstand " + version;
    // The digest message shows the first 12 of the 16 digits, and the expected text stops before
    // this game's own digest, which changes with the content.
    const Case cases[] = {
        {"0.0.1", nullptr, otherVersion.c_str()},
        {nullptr, "0123456789abcdef", "with other game content (0123456789ab, here "},
    };
    for (const Case& c : cases) {
        app::Replay other = recorded;
        if (c.version) other.gameVersion = c.version;
        if (c.digest) other.contentDigest = c.digest;
        const auto file = dir / "other.replay";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game opens it.
        std::ofstream(file, std::ios::binary) << app::EncodeReplay(other);
        app::RunOptions options;
        options.headless = true;
        options.replayFile = file.string();
        try {
            // The refusal has to come from the constructor; Run is not called.
            app::GameApp game(options, nullptr);
            ADD_FAILURE() << "played a replay of another game";
        } catch (const app::ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("it would not play the same battle"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
