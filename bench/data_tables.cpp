// Reading, checking and initialising the shipped game tables: the part of start-up
// that the game data asset costs.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "game/data/DataAssets.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TableValidator.h"

namespace {

engine::EngineConfig ShippedContent() {
    engine::EngineConfig config;
    config.assetsDir = std::string(BOWSTAND_SOURCE_DIR) + "/assets";
    return config;  // no data folder: save files live in memory
}

// Parsing the JSON file and reading every record.
void LoadStrategyGameData(benchmark::State& state) {
    TarnGame::RegisterDataAssets();
    engine::Engine engine{ShippedContent()};
    engine::InstallPlatform(engine);
    engine::Resources& resources = engine::InstallResources(engine);
    TarnGame::InstallDataAssetLoader(resources);
    for (auto _ : state) {
        {
            auto asset = resources.Load<TarnGame::TarnScriptableObject>("Data/StrategyGameData");
            benchmark::DoNotOptimize(asset.get());
        }
        resources.UnloadUnused();  // the next load reads the file again
    }
}
BENCHMARK(LoadStrategyGameData)->Unit(benchmark::kMillisecond);

// The start-up check of every table against the others.
void ValidateShippedTables(benchmark::State& state) {
    TarnGame::RegisterDataAssets();
    engine::Engine engine{ShippedContent()};
    engine::InstallPlatform(engine);
    engine::Resources& resources = engine::InstallResources(engine);
    TarnGame::InstallDataAssetLoader(resources);
    auto data = std::dynamic_pointer_cast<TarnGame::StrategyGameData>(
        resources.Load<TarnGame::TarnScriptableObject>("Data/StrategyGameData"));
    for (auto _ : state) benchmark::DoNotOptimize(TarnGame::ValidateTables(*data).size());
}
BENCHMARK(ValidateShippedTables)->Unit(benchmark::kMillisecond);

// Init on a first launch: the check, one save file per unit and the profile, the lookups.
void InitStrategyGameData(benchmark::State& state) {
    TarnGame::RegisterDataAssets();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine{ShippedContent()};
        engine::InstallPlatform(engine);
        engine::Resources& resources = engine::InstallResources(engine);
        TarnGame::InstallDataAssetLoader(resources);
        auto asset = resources.Load<TarnGame::TarnScriptableObject>("Data/StrategyGameData");
        state.ResumeTiming();
        asset->Init();
        state.PauseTiming();
        TarnGame::StrategyGameData::Instance.reset();
        asset.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(InitStrategyGameData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
