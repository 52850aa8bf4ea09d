/*
 * Feeds argument lists to the command line parser and checks both of its outcomes. Accepted lists
 * are compared with the fields of the options that come back. Refused ones must give an empty
 * result and a reason in the caller's error string, and for two of them the exact wording is held.
 */
#include <gtest/gtest.h>

#include "app/RunOptions.h"

using app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // Covers both spellings of a value: --scene joins it with an equals sign, the others take the
    // next argument, and --headless takes none.
    auto options = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--scene=FightScene", "--stage", "1001", "--mode", "endless",
                                     "--seed", "7", "--fps", "30", "--frames", "90", "--input", "in.json", "--report", "r.json",
                                     "--screenshot", "s.png", "--lang", "zh", "--time-url", "http://127.0.0.1:1/times.php",
                                     "--log-level", "warning", "--clock", "1767225600", "--renderer", "software"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->scene, "FightScene");
    EXPECT_EQ(options->stage, "1001");
    EXPECT_EQ(options->mode, "endless");
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->fps, 30);
    EXPECT_EQ(options->frames, 90);
    EXPECT_EQ(options->inputScript, "in.json");
    EXPECT_EQ(options->reportFile, "r.json");
    EXPECT_EQ(options->screenshotFile, "s.png");
    EXPECT_EQ(options->language, "zh");
    EXPECT_EQ(options->timeUrl, "http://127.0.0.1:1/times.php");
    EXPECT_EQ(options->logLevel, "warning");
    EXPECT_EQ(options->clock, "1767225600");
    EXPECT_EQ(options->renderer, "software");
}

TEST(CommandLine, RefusesBadInputWithAReason) {
    // The limit is on frames, not seconds: 5000000 seconds would fit at 45 frames a second
    // (225000000 frames), but at 1000 they make 5000000000, too many for an int.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--fps"}, {"--fps", "0"}, {"--fps", "fast"}, {"--mode", "arcade"}, {"--frames", "-1"},
        {"--seed", "1x"}, {"--frames", "10", "--seconds", "2"}, {"--log-level", "loud"}, {"--scene="}, {"--clock", "yesterday"},
        {"--renderer", "opengl"},
        // Numbers that would overflow the frame count to a run of no frame.
        {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "1e300"}, {"--seconds", "50000000"},
        {"--seconds", "5000000", "--fps", "1000"},
        // A replay brings its own battle and player.
        {"--replay="}, {"--replay", "r.replay", "--stage", "1002"}, {"--seed=3", "--replay", "r.replay"},
        {"--replay", "r.replay", "--input", "in.json"}, {"--replay", "r.replay", "--data-dir", "/tmp/d"},
        {"--replay", "r.replay", "--bot"},
        // One player's side at a time.
        {"--bot", "--autoplay"},
    };
    for (const auto& args : bad) {
        // Fresh for each list, so a reason left by an earlier refusal can't pass for this one.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
    std::string error;
    ParseCommandLine({"--seconds", "50000000"}, error);
    EXPECT_EQ(error, "--seconds 5e+07 is more than 47721858 seconds at 45 frames a second");
    // The last whole second that fits: 47721858 x 45 = 2147483610, under the int limit of
    // 2147483647, while one second more gives 2147483655.
    const auto longest = ParseCommandLine({"--seconds", "47721858"}, error);
    ASSERT_TRUE(longest) << error;
    ParseCommandLine({"--replay", "r.replay", "--autoplay"}, error);
    EXPECT_EQ(error, "--replay plays the battle as it was recorded; it cannot go with --autoplay");
    const auto bot = ParseCommandLine({"--headless", "--bot", "--mode", "endless"}, error);
    ASSERT_TRUE(bot) << error;
    EXPECT_TRUE(bot->bot);
    EXPECT_FALSE(bot->autoplay);
    // Options that leave the recorded battle alone, such as the report and the frame count, still
    // go with a replay.
    const auto replay = ParseCommandLine({"--headless", "--replay", "r.replay", "--report", "r.json", "--frames", "9"}, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->replayFile, "r.replay");
}
