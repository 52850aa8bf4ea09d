#pragma once
#include <memory>
#include <optional>

#include "app/EventRecorder.h"
#include "app/Report.h"
#include "app/RunFailure.h"
#include "app/RunOptions.h"
#include "app/replay/Replay.h"
#include "app/replay/ThrowawayFolder.h"
#include "engine/core/Engine.h"

namespace app {

class ReplayPlayer;

// One run of the game: the engine with every service installed, the boot into the
// first scene, and the report that a headless run writes.
class GameApp {
public:
    GameApp(RunOptions options, const char* argv0);
    ~GameApp();

    // Runs headless or in a window, as the options say; returns the exit status.
    int Run();
    // A fatal signal from now on leaves a crash report in the data folder (see
    // engine::crash_report) before the process dies. For the program, not for tests:
    // the handler would stand in for the sanitizers' own reports.
    void ReportCrashes();
    static constexpr const char* kCrashReportName = "crash-report.txt";

    engine::Engine& Engine() { return *engine_; }
    const RunOptions& Options() const { return options_; }
    Report& GetReport() { return report_; }
    const RunFailure& Failure() const { return *failure_; }
    int FramesToRun() const;
    // The game time the next frame steps: `measured` (the runner's own), unless a
    // replay is playing its recorded steps.
    double NextFrameTime(double measured);

private:
    void InstallServices();
    void InstallReplay();
    void Boot();

    RunOptions options_;
    // With --replay: the recorded battle (until the player takes it), and the data
    // folder it is played in, which outlives the engine.
    std::optional<Replay> replay_;
    std::unique_ptr<ThrowawayFolder> scratch_;
    ReplayPlayer* player_ = nullptr;
    Report report_;
    // Only when a report is asked for: a long window session would hold every post.
    std::unique_ptr<EventRecorder> events_;
    // Outlives the engine, whose events hold its listeners.
    std::unique_ptr<RunFailure> failure_;
    std::unique_ptr<engine::Engine> engine_;
    // The boot's listener on framework creation, removed with the run.
    engine::ListenerId bootListener_ = 0;
};

}  // namespace app
