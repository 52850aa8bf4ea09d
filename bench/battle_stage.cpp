// A shipped stage fought headless on the battle scene: the cost of one simulated
// frame once the opponent script has filled the field, and its heap allocations
// per simulated second (BENCH_ALLOC_TRACE=1 prints where those of the frames away
// from a birth come from).
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "TracedMain.h"
#include "ShippedGame.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/CharacterLoader.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/GameSetup.h"

namespace {

constexpr int kFps = bench::ShippedGame::kFps;
// A unit is born (its colliders come on, its first frame starts it) within this many frames of being made.
constexpr int kBirthFrames = kFps / 4;

// Units on the field's lists: a spawn adds one, a death takes one off a little later.
int UnitsListed() {
    const TarnGame::CharacterLoader* loader = TarnGame::CharacterLoader::Instance();
    return loader ? static_cast<int>(loader->PlayerTeamList.size() + loader->OpponentTeamList.size()) : 0;
}

void BM_StageBattleFrame(benchmark::State& state) {
    const auto mode = state.range(0) == 0 ? TarnGame::GameMode::MainMission : TarnGame::GameMode::Endless;
    bench::ShippedGame game;
    engine::Engine& engine = game.Engine();
    TarnGame::StrategyGameData::Instance->currentStageId = "1001";
    TarnGame::StrategyGameData::Instance->currentGameMode = mode;
    engine.Scenes().LoadScene("FightScene");
    // Let the script fill the field before measuring.
    engine.StepFrames(25 * kFps);

    std::int64_t frames = 0, steadyFrames = 0;
    std::size_t steadyAllocations = 0;
    int listed = UnitsListed(), sinceMade = 0;
    const std::size_t before = bench::Allocations();
    const std::size_t readsBefore = engine::Resources::Get().ReadCount();
    for (auto _ : state) {
        const std::size_t frameStart = bench::Allocations();
        // Traced: the frames that follow a quiet stretch, where the steady ones are.
        bench::TraceAllocations(sinceMade >= kBirthFrames);
        engine.StepFrames(1);
        ++frames;
        // A unit's making and its birth a few frames later are not steady frames.
        const int now = UnitsListed();
        sinceMade = now > listed ? 0 : sinceMade + 1;
        listed = now;
        if (sinceMade > kBirthFrames) {
            ++steadyFrames;
            steadyAllocations += bench::Allocations() - frameStart;
        }
    }
    bench::TraceAllocations(false);
    const double allocations = static_cast<double>(bench::Allocations() - before);
    state.counters["allocs_per_sim_second"] = allocations * kFps / static_cast<double>(frames ? frames : 1);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames ? steadyFrames : 1);
    state.counters["files_read"] = static_cast<double>(engine::Resources::Get().ReadCount() - readsBefore);
    if (const TarnGame::CharacterLoader* loader = TarnGame::CharacterLoader::Instance())
        state.counters["units"] =
            static_cast<double>(loader->PlayerTeamList.size() + loader->OpponentTeamList.size());
}
BENCHMARK(BM_StageBattleFrame)->Arg(0)->Arg(1)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunTraced(argc, argv); }
