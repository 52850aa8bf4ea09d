// Synthesising the shipped sounds from their recipes: what loading the game's
// clips costs, all of them and the two music tracks alone.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BOWSTAND_SOURCE_DIR) / "assets";

// The recipes directly under Resources/Audio, as resource paths, in name order.
std::vector<std::string> ShippedClips() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Resources/Audio"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths.push_back("Audio/" + entry.path().stem().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

void LoadClips(benchmark::State& state, const std::vector<std::string>& paths) {
    engine::EngineConfig config;
    config.assetsDir = kAssets;
    engine::Engine engine{config};
    engine::Resources& resources = engine::InstallResources(engine);
    engine::InstallAudio(engine, true);
    double seconds = 0.0;
    for (auto _ : state) {
        seconds = 0.0;
        for (const std::string& path : paths) {
            auto clip = resources.Load<engine::AudioClip>(path);
            seconds += clip->Length();
        }
        resources.UnloadUnused();  // the next round synthesises every clip again
    }
    state.counters["clips"] = static_cast<double>(paths.size());
    state.counters["audio_s"] = seconds;
}

void LoadEveryShippedClip(benchmark::State& state) { LoadClips(state, ShippedClips()); }
BENCHMARK(LoadEveryShippedClip)->Unit(benchmark::kMillisecond);

void LoadHomeMusic(benchmark::State& state) { LoadClips(state, {"Audio/homebg"}); }
BENCHMARK(LoadHomeMusic)->Unit(benchmark::kMillisecond);

void LoadFightMusic(benchmark::State& state) { LoadClips(state, {"Audio/fightbg"}); }
BENCHMARK(LoadFightMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
