// Processor time of the player bot's campaign from a new profile, headless, as
// `bowstand --headless --bot` plays it: the start screen, the home errands, the map,
// the briefings, the battles and their result screens, in frames of 1/45 s stepped
// by hand. The figure that matters is cpu_s_per_battle: a campaign of 60 to 120
// battles over 10 seeds must fit in 20 minutes on 8 cores, about 10 s a battle.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "FirstLaunch.h"
#include "app/GameApp.h"
#include "app/bot/PlayerBot.h"

namespace {

constexpr int kBattles = 6;
constexpr int kFrameLimit = 45 * 60 * 60;  // an hour of game time, whatever happens

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BotCampaign(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "bowstand-bot-bench";
    double cpu = 0;
    int battles = 0, frames = 0;
    for (auto _ : state) {
        app::RunOptions options = bench::FirstLaunchOptions(dataDir);
        options.bot = true;
        options.seed = static_cast<std::uint32_t>(state.range(0));
        const double start = ProcessSeconds();
        app::GameApp game(options, nullptr);
        engine::Engine& engine = game.Engine();
        const app::PlayerBot* bot = engine.GetModule<app::PlayerBot>();
        bench::FrameStepper steps(engine);
        engine.Scenes().ProcessPending();
        while (steps.frames < kFrameLimit && bot->Battles() < kBattles) steps.Step();
        cpu = ProcessSeconds() - start;
        battles = bot->Battles();
        frames = steps.frames;
    }
    state.counters["battles"] = battles;
    state.counters["frames"] = frames;
    state.counters["cpu_s"] = cpu;
    state.counters["cpu_s_per_battle"] = battles ? cpu / battles : 0.0;
    state.counters["cpu_us_per_frame"] = frames ? cpu * 1e6 / frames : 0.0;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BotCampaign)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
