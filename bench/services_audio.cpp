// AudioManager.PlayTone on the shipped sound list: time and heap allocations per
// request in steady state, and per frame when a battle's worth of hit tones is
// requested and flushed; and the cost of creating the manager with every clip.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/TarnGameData.h"
#include "game/services/AudioManager.h"

namespace {

const char* const kTones[] = {"UI_Click", "hit_arrow", "hit_blade", "death_man", "boom_small", "shoot_bow"};

struct AudioBench {
    AudioBench() : engine(Config()) {
        engine::Log::SetConsole(false);
        TarnGame::RegisterFrameworkDataAssets();
        engine::InstallPlatform(engine);
        TarnGame::InstallDataAssetLoader(engine::InstallResources(engine));
        engine::InstallAudio(engine, true);
        data = std::dynamic_pointer_cast<TarnGame::TarnGameData>(
            engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData"));
        if (data) data->Init();
        manager = engine::Node::Create("Framework")->AddComponent<TarnGame::AudioManager>();
        engine.StepFrames(12);
    }
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetsDir = BOWSTAND_SOURCE_DIR "/assets";
        return config;
    }
    engine::Engine engine;
    std::shared_ptr<TarnGame::TarnGameData> data;
    TarnGame::AudioManager* manager = nullptr;
};

void BM_PlayTone(benchmark::State& state) {
    AudioBench bench;
    std::size_t calls = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        bench.manager->PlayTone(kTones[calls % std::size(kTones)]);
        ++calls;
    }
    const std::size_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_PlayTone);

// One frame of a busy battle: 30 requests over six tones, flushed every sixth frame.
void BM_FrameWithThirtyToneRequests(benchmark::State& state) {
    AudioBench bench;
    // Warm up the engine's sound record and the source's voice list.
    for (int i = 0; i < 600; ++i) {
        for (const char* tone : kTones) bench.manager->PlayTone(tone);
        bench.engine.StepFrames(1);
    }
    std::size_t frames = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) bench.manager->PlayTone(kTones[i % std::size(kTones)]);
        bench.engine.StepFrames(1);
        ++frames;
    }
    const std::size_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["sounds_started"] = static_cast<double>(engine::Audio::Get().Played().size());
}
BENCHMARK(BM_FrameWithThirtyToneRequests);

// Start-up's share: a fresh engine loading (synthesising) every configured clip.
void BM_CreateWithShippedClips(benchmark::State& state) {
    for (auto _ : state) {
        AudioBench bench;
        benchmark::DoNotOptimize(bench.manager);
    }
}
BENCHMARK(BM_CreateWithShippedClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
