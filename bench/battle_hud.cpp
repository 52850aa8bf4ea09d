// The fight screen over a battle: the HUD with eight summon buttons, 40 health bars
// and 20 floating damage numbers in flight, stepped and drawn by the offscreen
// software backend (the units' figures hidden). The UI's share of a frame is the
// difference from the same frame with the HUD and the bars switched off; and what a
// frame allocates once the pools are warm.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TracedMain.h"
#include "FrameClock.h"
#include "ShippedGame.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/battle/BloodPanel.h"
#include "game/screens/battle/FightView.h"
#include "game/ui/HUDText.h"

using namespace TarnGame;
using bench::Median;
using bench::ThreadMs;

namespace {

constexpr int kBars = 40;

// This thread's processor time in ms: on a busy machine a frame's wall time carries
// the time the thread waited for a core, its processor time does not.
struct HudBattle {
    std::vector<BloodPanel*> bars;
    engine::Node* hud = nullptr;
};

HudBattle Open(bench::ShippedGame& game) {
    game.OpenBattleWithScreens("1001");
    HudBattle battle;
    CharacterLoader* loader = CharacterLoader::Instance();
    const StrategyGameData& data = *StrategyGameData::Instance;
    const char* ids[] = {"100", "101", "106", "112"};
    // The bases have their bars too; the rest are units of the player's side, standing
    // back near his base, so that no fight adds numbers of its own.
    for (int i = 0; loader && i < kBars - 2; ++i) {
        const auto& record = data.characterDataConfig.characterDataDictionary.at(ids[i % 4]);
        const BornConfig born({-6.0f + (i % 8) * 0.6f,
                               loader->GROUND_Y_MIN + (loader->GROUND_Y_MAX - loader->GROUND_Y_MIN) * (i % 5) / 4.0f, 0});
        loader->GenerateOneUnit(record, StrategyGameKit::TeamType::Player, &born, nullptr);
    }
    game.Engine().StepFrames(2);
    for (auto* team : {&loader->PlayerTeamList, &loader->OpponentTeamList})
        for (const auto& unit : *team)
            if (auto* bar = unit ? unit->GetNode()->GetComponentInChildren<BloodPanel>() : nullptr)
                battle.bars.push_back(bar);
    if (FightView* view = FightView::Instance()) battle.hud = view->GetNode();
    return battle;
}

// One loss shown on the next bar every 4.5 frames: with a life of 2 s, 20 numbers stay up.
void Hit(HudBattle& battle, int frame) {
    if ((frame * 2) % 9 >= 2 || battle.bars.empty()) return;
    BloodPanel* bar = battle.bars[static_cast<std::size_t>(frame) % battle.bars.size()];
    const float next = bar->currentBlood > 2.0f ? bar->currentBlood - 1.5f : bar->bloodMax;
    bar->ChangeBlood(next, bar->bloodMax);
}

void BM_HudFrame(benchmark::State& state) {
    const bool ui = state.range(0) != 0;
    const bool hits = state.range(0) == 1;
    bench::ShippedGame game;
    engine::Engine& engine = game.Engine();
    HudBattle battle = Open(game);
    // Arg 0 hides the HUD and the bars, 3 only the bars: the bar and its numbers sit
    // on the unit's own canvas, and the unit stays.
    // The units' figures are not drawn in any variant: the frame is then mostly what
    // is measured, and the differences stand out of the noise of a busy machine.
    for (BloodPanel* bar : battle.bars)
        for (const char* part : {"Model", "Shadow"})
            if (engine::Node* node = bar->GetNode()->Find(part)) node->SetActive(false);
    if (battle.hud && !ui) battle.hud->SetActive(false);
    if (!ui || state.range(0) == 3)
        for (BloodPanel* bar : battle.bars)
            if (engine::Node* canvas = bar->GetNode()->Find("Canvas")) canvas->SetActive(false);
    auto& render = *engine.GetModule<engine::RenderModule>();
    int frame = 0;
    // Warm: every pool has handed out and taken back what a steady frame needs. The
    // hits come round to the same bars every 369 frames; 10 s covers that round, so
    // each bar has already held as many numbers at once as it will.
    for (; frame < 10 * bench::ShippedGame::kFps; ++frame) {
        if (hits) Hit(battle, frame);
        engine.StepFrames(1);
        render.DrawFrame();
    }
    std::vector<double> times, cpu;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    cpu.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::size_t before = bench::Allocations();
    bench::TraceAllocations(hits);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadMs();
        if (hits) Hit(battle, frame++);
        engine.StepFrames(1);
        render.DrawFrame();
        cpu.push_back(ThreadMs() - c0);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const std::size_t allocations = bench::Allocations() - before;
    bench::TraceAllocations(false);
    // BENCH_HUD_SHOT=DIR keeps each variant's last frame, to hold one build's
    // pictures against another's.
    if (const char* dir = std::getenv("BENCH_HUD_SHOT"))
        render.GetDisplay().SavePng(std::filesystem::path(dir) / ("hud-" + std::to_string(state.range(0)) + ".png"));
    state.counters["median_frame_ms"] = Median(times);
    state.counters["median_cpu_ms"] = Median(cpu);
    // The tenth percentile: on a busy machine the quick frames show the cost with less
    // of the neighbours' load in it than the median does.
    state.counters["p10_frame_ms"] = times.empty() ? 0.0 : times[times.size() / 10];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(times.size() ? times.size() : 1);
    state.counters["summon_buttons"] = FightView::Instance() ? static_cast<double>(FightView::Instance()->Buttons().size()) : 0.0;
    state.counters["health_bars"] = static_cast<double>(battle.bars.size());
    int texts = 0;
    for (BloodPanel* bar : battle.bars) {
        const HUDText* rising = bar->hudText.Get();
        const engine::Node* parent = !rising ? nullptr : rising->targetPoint ? rising->targetPoint.Get() : rising->GetNode();
        for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) texts += parent->GetChild(i)->ActiveSelf();
    }
    state.counters["texts_in_flight"] = texts;
}

}  // namespace

// Arg 1: the HUD, the bars and the numbers; 2: the HUD and the bars, no numbers;
// 3: the HUD alone; 0: the same battle without any of them.
BENCHMARK(BM_HudFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(450)->UseRealTime();

// With BENCH_ALLOC_TRACE set, the call stacks of what the frames with numbers allocated.
int main(int argc, char** argv) { return bench::RunTraced(argc, argv); }
