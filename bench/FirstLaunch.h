#pragma once
// The shipped program's first launch, headless, as the start-up benches run it: a
// fresh data folder, the time service unreachable (a closed local port), and frames
// of 1/45 s stepped by hand.
#include <filesystem>

#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/Http.h"
#include "game/framework/TarnGameFramework.h"

namespace bench {

// Options for a first launch in `dataDir`, which is emptied.
inline app::RunOptions FirstLaunchOptions(const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    app::RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.timeUrl = "http://127.0.0.1:9/times.php";
    options.logLevel = "error";
    return options;
}

// Steps a game's frames, each after its web requests have been answered, so that
// every run sees the same answers on the same frames; counts them.
class FrameStepper {
public:
    explicit FrameStepper(engine::Engine& engine) : engine_(engine), http_(engine.GetModule<engine::HttpModule>()) {}

    void Step() {
        if (http_) http_->WaitForOutstanding();
        engine_.Step(1.0 / 45.0);
        ++frames;
    }
    // Steps until the framework has reported its start-up, `limit` frames at most in all.
    void UntilFrameworkLoaded(int limit) {
        while (frames < limit && !(TarnGame::TarnGameFramework::Instance() &&
                                   TarnGame::TarnGameFramework::Instance()->IsLoaded()))
            Step();
    }

    int frames = 0;

private:
    engine::Engine& engine_;
    engine::HttpModule* http_;
};

}  // namespace bench
