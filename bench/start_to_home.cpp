// Wall time from nothing to the home scene being interactive, headless, as the game
// starts with no scene asked for: the start screen creates the framework, start-up
// reports, a click on the start screen starts the change to the home scene, and the
// change's effect plays at its content length (frames of 1/45 s, not slept). The
// counters split the time: building the game, the start screen's first frame, the
// rest of start-up (data tables, services), the frame that loads the home scene, and
// the click (which makes the effect), the frames of the effect. "loading" is what the player waits for that is not an
// effect: everything up to the click, plus the home scene's load. One iteration: a
// second in the same process would find the fonts and caches warm, as no start does;
// run the program a few times for the spread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "FirstLaunch.h"
#include "app/GameApp.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiModule.h"
#include "game/services/SMSceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

void StartToHome(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "bowstand-start-bench";
    double build = 0, firstFrame = 0, startUp = 0, click = 0, homeLoad = 0, effect = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        const app::RunOptions options = bench::FirstLaunchOptions(dataDir);
        const Clock::time_point start = Clock::now();
        app::GameApp game(options, nullptr);
        engine::Engine& engine = game.Engine();
        bench::FrameStepper steps(engine);
        build = MsSince(start);
        Clock::time_point mark = Clock::now();
        engine.Scenes().ProcessPending();
        steps.Step();
        firstFrame = MsSince(mark);
        mark = Clock::now();
        steps.UntilFrameworkLoaded(2000);
        startUp = MsSince(mark);
        // The click makes the effect from its template (its art is drawn then).
        const std::string startScene = engine.Scenes().Active().Name();
        mark = Clock::now();
        engine.GetModule<engine::UiModule>()->Click("StartSceneView");
        click = MsSince(mark);
        // The frame that switches and the home scene's first frame, which opens its screen.
        double switchFrame = 0;
        int homeFrames = 0;
        while (steps.frames < 4000 &&
               (engine.Scenes().Active().Name() == startScene || TarnGame::SMSceneManager::Changing())) {
            const Clock::time_point frameStart = Clock::now();
            const bool counted = engine.Scenes().Active().Name() == startScene || homeFrames == 1;
            steps.Step();
            if (engine.Scenes().Active().Name() != startScene && counted && homeFrames < 2) {
                switchFrame += MsSince(frameStart);
                ++homeFrames;
            }
        }
        homeLoad = switchFrame;
        effect = MsSince(mark) - click - switchFrame;
        total = MsSince(start);
        frames = steps.frames;
    }
    state.counters["build_ms"] = build;
    state.counters["start_frame_ms"] = firstFrame;
    state.counters["startup_ms"] = startUp;
    state.counters["click_ms"] = click;
    state.counters["home_load_ms"] = homeLoad;
    state.counters["effect_frames_ms"] = effect;
    state.counters["loading_ms"] = build + firstFrame + startUp + homeLoad;
    state.counters["total_ms"] = total;
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(StartToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
