// A battle's frame (the fight screen, 48 of the player's units in the field) stepped and
// drawn by the offscreen software backend at a canvas density of 1, 1.5 and 2: what a
// window without a GPU pays for a sharp picture on a denser display (1280 x 720,
// 1920 x 1080 and 2560 x 1440 canvas pixels for the same logical screen).
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "ShippedGame.h"
#include "engine/render/Display.h"
#include "engine/render/RenderModule.h"
#include "game/battle/CharacterLoader.h"
#include "game/data/StrategyGameData.h"

using namespace TarnGame;
using bench::Median;
using bench::ThreadMs;

namespace {

// This thread's processor time in ms, which leaves out the time a busy machine made it wait.
void Deploy(bench::ShippedGame& game) {
    game.OpenBattleWithScreens("1001");
    CharacterLoader* loader = CharacterLoader::Instance();
    const StrategyGameData& data = *StrategyGameData::Instance;
    const char* ids[] = {"100", "101", "106", "112"};
    for (int i = 0; loader && i < 48; ++i) {
        const auto& record = data.characterDataConfig.characterDataDictionary.at(ids[i % 4]);
        const BornConfig born({-6.0f + (i % 12) * 1.5f,
                               loader->GROUND_Y_MIN + (loader->GROUND_Y_MAX - loader->GROUND_Y_MIN) * (i % 5) / 4.0f, 0});
        loader->GenerateOneUnit(record, StrategyGameKit::TeamType::Player, &born, nullptr);
    }
}

void BM_DenseBattleFrame(benchmark::State& state) {
    const float density = static_cast<float>(state.range(0)) / 100.0f;
    engine::ChooseDisplayScale(density);
    {
        bench::ShippedGame game;
        engine::ChooseDisplayScale(std::nullopt);
        Deploy(game);
        engine::Engine& engine = game.Engine();
        auto& render = *engine.GetModule<engine::RenderModule>();
        for (int frame = 0; frame < 2 * bench::ShippedGame::kFps; ++frame) {
            engine.StepFrames(1);
            render.DrawFrame();
        }
        std::vector<double> step, draw;
        for (auto _ : state) {
            const double c0 = ThreadMs();
            engine.StepFrames(1);
            const double c1 = ThreadMs();
            render.DrawFrame();
            step.push_back(c1 - c0);
            draw.push_back(ThreadMs() - c1);
        }
        // Processor time: the step is the same game at every density, the drawing is not.
        state.counters["median_step_cpu_ms"] = Median(step);
        state.counters["median_draw_cpu_ms"] = Median(draw);
        state.counters["canvas_pixels"] =
            static_cast<double>(render.GetDisplay().CanvasWidth()) * render.GetDisplay().CanvasHeight();
    }
}

}  // namespace

// The density times 100.
BENCHMARK(BM_DenseBattleFrame)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK_MAIN();
