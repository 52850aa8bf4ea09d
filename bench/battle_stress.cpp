// Two armies of N units each, spawned through the loader on the shipped content and
// placed close enough to clash within the warm-up: the cost of one simulated frame
// against the 45 fps budget, how many units and missiles it carries, and its heap
// allocations per simulated second.
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "TracedMain.h"
#include "Armies.h"
#include "ShippedGame.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Resources.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/FightSceneManager.h"
#include "game/combat/Character.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/GameSetup.h"
#include "game/framework/ResourceManager.h"

using namespace TarnGame;
using namespace TarnGame::StrategyGameKit;

namespace {

constexpr int kFps = bench::ShippedGame::kFps;
constexpr double kFrameBudget = 0.0222;
constexpr int kWarmUpFrames = 2 * kFps;
constexpr int kMeasuredFrames = 5 * kFps;

// The fastest frame each army size ran (over repetitions), for the growth line.
std::map<int, double> g_fastestFrame;

// Missiles are pooled, so those out of their pools are the ones in flight (or
// about to be recycled): a walk over a handful of pools, not over the scene.
int ProjectilesOut() {
    const ResourceManager* pools = ResourceManager::TryInstance();
    if (!pools) return 0;
    int out = 0;
    for (const auto& [name, pool] : pools->poolDict)
        if (std::string_view(name).starts_with("Prefab/Projectile/")) out += pool->ObjectsInUse();
    return out;
}

void BM_ArmiesClash(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    bench::ShippedGame game;
    engine::Engine& engine = game.Engine();
    // No opponent script: the armies below are the whole fight, the same every run.
    game.OpenQuietBattle("1001");
    TarnGame::HeldAssets held;
    bench::HoldArmies(held);

    CharacterLoader* loader = CharacterLoader::Instance();
    if (loader && FightSceneManager::Instance()) {
        bench::Deploy(*loader, TeamType::Player, perSide);
        bench::Deploy(*loader, TeamType::Opponent, perSide);
    }
    // Past birth, pool growth and the first volleys, into the melee.
    for (int i = 0; i < kWarmUpFrames; ++i) engine.Step(1.0 / kFps);

    const int aliveBefore = loader ? bench::AliveUnits(*loader) : 0;
    std::int64_t frames = 0;
    std::int64_t projectileSum = 0;
    int projectilePeak = 0;
    const std::size_t allocationsBefore = bench::Allocations();
    bench::TraceAllocations(true);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Step(1.0 / kFps);
        const int out = ProjectilesOut();
        projectileSum += out;
        if (out > projectilePeak) projectilePeak = out;
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bench::TraceAllocations(false);
    const double allocations = static_cast<double>(bench::Allocations() - allocationsBefore);
    const double perFrame = frames ? seconds / static_cast<double>(frames) : 0.0;

    if (auto [at, added] = g_fastestFrame.emplace(perSide, perFrame); !added && perFrame < at->second)
        at->second = perFrame;
    state.counters["budget_fraction"] = perFrame / kFrameBudget;
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["allocs_per_sim_second"] = frames ? allocations * kFps / static_cast<double>(frames) : 0.0;
    state.counters["units_alive_start"] = aliveBefore;
    state.counters["units_alive_end"] =
        loader ? bench::AliveUnits(*loader) : 0;
    // BENCH_STRESS_SHOT=DIR keeps each case's last frame, drawn after the measurement,
    // to hold one build's picture of the crowd against another's.
    if (const char* dir = std::getenv("BENCH_STRESS_SHOT")) {
        auto& render = *engine.GetModule<engine::RenderModule>();
        render.DrawFrame();
        render.GetDisplay().SavePng(std::filesystem::path(dir) / ("stress-" + std::to_string(perSide) + ".png"));
    }
    state.counters["projectiles_mean"] = frames ? static_cast<double>(projectileSum) / static_cast<double>(frames) : 0;
    state.counters["projectiles_peak"] = projectilePeak;
}
// A fixed count of frames keeps every case to 5 s of game time, and to the same
// stretch of the same fight in every repetition.
BENCHMARK(BM_ArmiesClash)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(150)
    ->Arg(300)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// How the frame's cost grows with the army: the least-squares slope of log(time)
// over log(units a side); 1 is linear, 2 quadratic.
void PrintGrowth() {
    if (g_fastestFrame.size() < 2) return;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [perSide, seconds] : g_fastestFrame) {
        const double x = std::log(perSide), y = std::log(seconds);
        n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const auto& first = *g_fastestFrame.begin();
    const auto& last = *g_fastestFrame.rbegin();
    const double endToEnd = std::log(last.second / first.second) / std::log(double(last.first) / first.first);
    std::printf("growth exponent %d -> %d a side: %.2f end to end, %.2f fitted over %zu sizes\n", first.first,
                last.first, endToEnd, slope, g_fastestFrame.size());
}

}  // namespace

int main(int argc, char** argv) { return bench::RunTraced(argc, argv, PrintGrowth); }
