// The battle recording's cost: stage 1001 fought headless with the pointer moved
// every frame (the most input a frame has), with and without the recorder, for the
// time and heap allocations per simulated second and the replay's bytes per second.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"

namespace {

constexpr int kFps = bench::ShippedGame::kFps;

std::uintmax_t ReplayBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        bytes += it->file_size(error);
    return bytes;
}

void BM_RecordedBattleFrame(benchmark::State& state) {
    const bool recording = state.range(0) == 1;
    bench::ShippedGame game;
    engine::Engine& engine = game.Engine();
    const std::filesystem::path dataDir = engine.GetModule<engine::DataFolderModule>()->Path();
    if (recording)
        engine.EmplaceModule<app::ReplayRecorder>(
            engine, dataDir, app::ReplayRecorder::Run{"bench", BOWSTAND_SOURCE_DIR "/assets", false, kFps, 1});
    game.Data().currentStageId = "1001";
    engine.Scenes().LoadScene("FightScene");
    engine.StepFrames(10 * kFps);

    auto* input = engine.GetModule<engine::InputModule>();
    std::int64_t frames = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        engine::InputEvent move;
        move.position = {300.0f + static_cast<float>(frames % 600), 360.0f};
        input->Queue(move);
        engine.StepFrames(1);
        ++frames;
    }
    const double allocations = static_cast<double>(bench::Allocations() - before);
    state.counters["allocs_per_sim_second"] = allocations * kFps / static_cast<double>(frames ? frames : 1);
    // Leaving the battle writes the file.
    engine.Scenes().LoadScene("StartDemo");
    engine.StepFrames(1);
    if (recording)
        state.counters["replay_bytes_per_sim_second"] =
            static_cast<double>(ReplayBytes(dataDir / app::ReplayRecorder::kFolder)) * kFps /
            static_cast<double>((frames ? frames : 1) + 10 * kFps);
}
BENCHMARK(BM_RecordedBattleFrame)->Arg(0)->Arg(1)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
