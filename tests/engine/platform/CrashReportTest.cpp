/*
 * Crashes a child process on purpose and reads the report it leaves behind. The child installs the
 * handler, notes a scene, logs and raises SIGSEGV; the parent then checks how the child died and
 * what the file says.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "engine/platform/CrashReport.h"
#include "engine/platform/Log.h"
#include "TempDir.h"

using namespace engine;

TEST(CrashReport, AFatalSignalLeavesAReportAndStillKillsTheProcess) {
    TempDir dir;
    const std::filesystem::path file = dir / "crash-report.txt";
    // The statement runs in a child process, so the file is what carries its state back here.
    EXPECT_EXIT(
        {
            crash_report::Install(file, "9.8.7");
            crash_report::NoteScene("FightScene");
            Log::SetConsole(false);
            for (int i = 0; i < 30; ++i) Log::Info("line " + std::to_string(i));
            Log::Error("the last words\nover two lines");
            ::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "crash report written to");
    const std::string report = TempDir::ReadFile(file);
    EXPECT_NE(report.find("Bowstand 9.8.7 died of SIGSEGV (signal 11)"), std::string::npos) << report;
    EXPECT_NE(report.find("scene: FightScene\n"), std::string::npos) << report;
    // The line break inside the message became a space, keeping one entry per line.
    EXPECT_NE(report.find("  [error] the last words over two lines\n"), std::string::npos) << report;
    EXPECT_NE(report.find("[info] line 29\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("[info] line 10\n"), std::string::npos) << "only the last lines are kept";
}
