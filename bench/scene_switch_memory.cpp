// Resident memory over fifty round trips home -> battle -> home through the scene
// manager, each change waited out to the end of its effect: after the first trip and
// after the fiftieth, and the error lines written on the way (there should be none).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "FirstLaunch.h"
#include "app/GameApp.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/services/SMSceneManager.h"

namespace {

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void SceneSwitches(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "bowstand-switch-bench";
    double first = 0, fiftieth = 0;
    std::size_t errors = 0;
    int frames = 0;
    for (auto _ : state) {
        app::GameApp game(bench::FirstLaunchOptions(dataDir), nullptr);
        engine::Engine& engine = game.Engine();
        bench::FrameStepper steps(engine);
        engine.Scenes().ProcessPending();
        steps.UntilFrameworkLoaded(2000);
        auto change = [&](TarnGame::SceneType to) {
            TarnGame::SMSceneManager::Instance()->LoadScreen(to);
            steps.Step();
            for (int i = 0; i < 1000 && TarnGame::SMSceneManager::Changing(); ++i) steps.Step();
        };
        change(TarnGame::SceneType::HOMESCENE);
        engine::Log::ClearCapture();
        for (int trip = 1; trip <= 50; ++trip) {
            change(TarnGame::SceneType::FIGHTSCENE);
            change(TarnGame::SceneType::HOMESCENE);
            if (trip == 1) first = ResidentMiB();
        }
        fiftieth = ResidentMiB();
        errors = engine::Log::Count(engine::LogLevel::Error);
        frames = steps.frames;
    }
    state.counters["rss_after_1_MiB"] = first;
    state.counters["rss_after_50_MiB"] = fiftieth;
    state.counters["error_lines"] = static_cast<double>(errors);
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(SceneSwitches)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
