/*
 * Runs the game twice in one process with the same seed and frame count, and compares the two
 * report files as raw bytes. Anything that differs between the runs and reaches the report, such
 * as a file path or a real clock time, would fail the comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApp.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RunOnce(const std::filesystem::path& dir, const std::string& name) {
    app::RunOptions options;
    options.headless = true;
    options.frames = 90;
    options.seed = 3;
    // Each run gets its own data folder, so the second cannot start from what the first saved.
    options.dataDir = (dir / ("data-" + name)).string();
    options.reportFile = (dir / (name + ".json")).string();
    app::GameApp game(options, nullptr);
    EXPECT_EQ(game.Run(), 0);
    return ReadAll(options.reportFile);
}

}  // namespace

TEST(HeadlessRun, SameSeedAndInputGiveTheSameReportByteForByte) {
    const auto dir = std::filesystem::temp_directory_path() / ("bowstand-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string first = RunOnce(dir, "a");
    const std::string second = RunOnce(dir, "b");
    // ReadAll gives an empty string for a file it cannot open, so two missing reports would
    // otherwise compare equal.
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first.find("\"frames\": 90"), std::string::npos);
    EXPECT_EQ(first, second);
    std::filesystem::remove_all(dir);
}
