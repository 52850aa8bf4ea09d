/*
 * Exercises the log's file output: a fresh file for each run, rotation by size, the level filter,
 * and files that cannot be opened or stop accepting data. The log is reached through static calls
 * and outlives a single test, so the fixture sets the level and clears the captured lines first
 * and closes the file afterwards. Tests that read a log file back close it before they do.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "TempDir.h"

using namespace engine;

namespace {

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetLevel(LogLevel::Info);
        Log::ClearCapture();
    }
    void TearDown() override { Log::CloseFile(); }

    bool Open(const std::filesystem::path& file, std::size_t maxBytes, std::size_t kept) {
        std::string error;
        const bool opened = Log::OpenFile(file, maxBytes, kept, error);
        // Success and an error text exclude each other: true must leave the text empty, false must
        // fill it.
        EXPECT_EQ(opened, error.empty()) << error;
        return opened;
    }

    TempDir dir;
};

TEST_F(LogFile, EachRunStartsAFreshFileAndKeepsTheLastFewBesideIt) {
    const std::filesystem::path file = dir / "state/bowstand/bowstand.log";  // the folders are made
    // Four runs with two old files kept: run 3 ends in bowstand.log, run 2 in bowstand.1.log, run
    // 1 in bowstand.2.log, and run 0 is gone.
    for (int run = 0; run < 4; ++run) {
        ASSERT_TRUE(Open(file, 1 << 20, 2));
        Log::Warning("run " + std::to_string(run));
        Log::CloseFile();
    }
    EXPECT_EQ(TempDir::List(file.parent_path()), (std::vector<std::string>{"bowstand.1.log", "bowstand.2.log", "bowstand.log"}));
    const std::string latest = TempDir::ReadFile(file);
    EXPECT_NE(latest.find("] [warning] run 3\n"), std::string::npos) << latest;
    EXPECT_EQ(latest.find("run 2"), std::string::npos) << latest;
    EXPECT_NE(TempDir::ReadFile(dir / "state/bowstand/bowstand.2.log").find("run 1"), std::string::npos);
}

TEST_F(LogFile, ALongRunRotatesWithinItsBound) {
    const std::filesystem::path file = dir / "bowstand.log";
    ASSERT_TRUE(Open(file, 4096, 2));
    // Each message has at least 66 characters, so 400 of them pass 26,000 bytes, about twice the 3
    // * 4096 = 12,288 that the three files may hold. Old lines must be dropped while the newest
    // stays in the main file.
    for (int i = 0; i < 400; ++i) Log::Info("line " + std::to_string(i) + std::string(60, '.'));
    Log::CloseFile();
    const auto files = TempDir::List(dir.Path());
    EXPECT_EQ(files.size(), 3u);
    for (const std::string& name : files) EXPECT_LE(std::filesystem::file_size(dir / name), 4096u) << name;
    EXPECT_NE(TempDir::ReadFile(file).find("line 399."), std::string::npos);
}

TEST_F(LogFile, LinesBelowTheLevelStayOut) {
    ASSERT_TRUE(Open(dir / "bowstand.log", 1 << 20, 2));
    Log::Debug("not wanted");
    Log::Info("wanted");
    Log::CloseFile();
    const std::string text = TempDir::ReadFile(dir / "bowstand.log");
    // The debug line contains the same word, so this check means something only together with the
    // next one.
    EXPECT_NE(text.find("wanted"), std::string::npos);
    EXPECT_EQ(text.find("not wanted"), std::string::npos);
}

TEST_F(LogFile, AFolderThatCannotBeMadeMeansNoFile) {
    TempDir::WriteFile(dir / "taken", "a file where the folder would be");
    std::string error;
    EXPECT_FALSE(Log::OpenFile(dir / "taken/bowstand.log", 1 << 20, 2, error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_FALSE(Log::FileOpen());
    Log::Info("the log goes on");
    EXPECT_TRUE(Log::Contains("the log goes on"));
}

TEST_F(LogFile, AFileThatStopsTakingLinesClosesWithOneWarning) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // On Linux this device opens normally and refuses writes as if the disk were full, which gives
    // a failure after a successful open.
    ASSERT_TRUE(Open("/dev/full", 1 << 20, 2));
    Log::Info("first");
    Log::Info("second");
    EXPECT_FALSE(Log::FileOpen());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains("the log file stopped working", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("second"));
}

}  // namespace
