// Wall time from nothing to the framework's SUCCESS with the shipped content,
// headless, with the time service unreachable (a closed local port).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FirstLaunch.h"
#include "app/GameApp.h"
#include "engine/platform/Log.h"

namespace {

void BootToSuccess(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "bowstand-boot-bench";
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const app::RunOptions options = bench::FirstLaunchOptions(dataDir);
        state.ResumeTiming();
        app::GameApp game(options, nullptr);
        engine::Engine& engine = game.Engine();
        engine.Scenes().ProcessPending();
        bench::FrameStepper steps(engine);
        steps.UntilFrameworkLoaded(1000);
        frames = steps.frames;
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BootToSuccess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
