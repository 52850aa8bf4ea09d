// Wall time from nothing to the framework's SUCCESS with the shipped content,
// headless, with the time service unreachable (a closed local port).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameApp.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "game/framework/TarnGameFramework.h"

namespace {

void BootToSuccess(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "bowstand-boot-bench";
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);  // a first launch every time
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.timeUrl = "http://127.0.0.1:9/times.php";
        options.logLevel = "error";
        state.ResumeTiming();
        app::GameApp game(options, nullptr);
        engine::Engine& engine = game.Engine();
        engine.Scenes().ProcessPending();
        for (frames = 0; frames < 1000; ++frames) {
            auto* framework = TarnGame::TarnGameFramework::Instance();
            if (framework && framework->IsLoaded()) break;
            engine.GetModule<engine::HttpModule>()->WaitForOutstanding();
            engine.Step(1.0 / 45.0);
        }
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BootToSuccess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
