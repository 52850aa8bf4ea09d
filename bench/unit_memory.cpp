// Memory per live unit in an endless battle: hundreds of units spawned through the
// loader once a first few of each kind have warmed the shared data and the pools,
// then one simulated second for each unit's first animations. Reports the growth of
// the allocator's bytes in use per unit added, before and after a frame is drawn
// (every unit on the field in it), and of resident memory after the drawn frame.
// With BENCH_ALLOC_TRACE set, it prints where the allocations of the last added
// units' first second come from, with their sizes.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include <benchmark/benchmark.h>

#include "TracedMain.h"
#include "Armies.h"
#include "ShippedGame.h"
#include "engine/render/RenderModule.h"

using namespace TarnGame;

namespace {

constexpr int kFps = bench::ShippedGame::kFps;
// Two of each kind: every template, skeleton and pool a unit needs is made by these.
constexpr int kWarmUnits = 8;

double ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// A frame drawn by the offscreen backend: what drawing costs a unit counts too.
void DrawFrame(engine::Engine& engine) { engine.GetModule<engine::RenderModule>()->DrawFrame(); }

double HeapBytes() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_UnitMemory(benchmark::State& state) {
    const int added = static_cast<int>(state.range(0));
    double residentPerUnit = 0, heapPerUnit = 0, headlessPerUnit = 0;
    int alive = 0;
    for (auto _ : state) {
        bench::ShippedGame game;
        engine::Engine& engine = game.Engine();
        // Endless mode with no waves: the units below are the whole field.
        for (auto& [id, stage] : game.Data().stageDataConfig.stageDataDictionary) {
            stage->opponentunitList_Init.clear();
            stage->opponentunitList_Loop.clear();
        }
        game.Data().currentStageId = "1001";
        game.Data().currentGameMode = GameMode::Endless;
        engine.Scenes().LoadScene("FightScene");
        engine.StepFrames(2);
        CharacterLoader* loader = CharacterLoader::Instance();
        if (!loader) {
            state.SkipWithError("no battle");
            return;
        }
        // Only the player's side: nobody fights, so every unit added stays alive.
        bench::Deploy(*loader, StrategyGameKit::TeamType::Player, kWarmUnits);
        engine.StepFrames(kFps);
        DrawFrame(engine);
        const int aliveBefore = bench::AliveUnits(*loader);
        const double residentBefore = ResidentBytes(), heapBefore = HeapBytes();
        bench::Deploy(*loader, StrategyGameKit::TeamType::Player, added);
        engine.StepFrames(kFps);
        alive = bench::AliveUnits(*loader) - aliveBefore;
        const double units = alive > 0 ? alive : 1;
        headlessPerUnit = (HeapBytes() - heapBefore) / units;
        DrawFrame(engine);
        residentPerUnit = (ResidentBytes() - residentBefore) / units;
        heapPerUnit = (HeapBytes() - heapBefore) / units;
        // Two more of each kind, traced.
        bench::TraceAllocations(true);
        bench::Deploy(*loader, StrategyGameKit::TeamType::Player, kWarmUnits);
        engine.StepFrames(kFps);
        DrawFrame(engine);
        bench::TraceAllocations(false);
    }
    state.counters["units_added_alive"] = alive;
    state.counters["rss_KB_per_unit"] = residentPerUnit / 1024.0;
    state.counters["heap_KB_per_unit"] = heapPerUnit / 1024.0;
    // Before any mesh is filled: a headless battle never fills them.
    state.counters["headless_heap_KB_per_unit"] = headlessPerUnit / 1024.0;
}
BENCHMARK(BM_UnitMemory)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunTraced(argc, argv); }
