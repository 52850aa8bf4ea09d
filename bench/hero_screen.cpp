// The hero screen on the shipped content: opening it from the click to the first
// frame drawn (offscreen, the software renderer), once it has been opened before,
// and a bow bought on it: the price and the bow saved in one write of the profile,
// the page refilled and the hero rebuilt in the new bow. The bytes each purchase
// writes are its counter.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "ShippedGame.h"
#include "app/demo/DemoComponents.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/ui/ContextManager.h"

namespace {

constexpr const char* kOpen = "DialogShelf/shelf/Button_hero";
constexpr const char* kBuy = "PlayerInformationView/box_down/main_weapon/buyweapon/Button_gold";

// The shelf scene, whose button opens the hero screen as a player's click does.
void OpenShelf(bench::ShippedGame& game) {
    app::RegisterDemoComponents();
    // The screens' table, which names each screen's template.
    engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData")->Init();
    game.Engine().Scenes().LoadScene("DialogShelf");
    game.Engine().StepFrames(2);
}

void Click(bench::ShippedGame& game, const char* path) {
    if (!game.Engine().GetModule<engine::UiModule>()->Click(path)) throw std::runtime_error(path);
}

void BM_HeroScreenOpenToFirstFrame(benchmark::State& state) {
    bench::ShippedGame game;
    OpenShelf(game);
    auto* render = game.Engine().GetModule<engine::RenderModule>();
    // The first opening builds the screen and loads its art; the ones timed find it built.
    Click(game, kOpen);
    game.Engine().StepFrames(1);
    TarnGame::ContextManager::Instance().Pop();
    game.Engine().StepFrames(30);
    if (TarnGame::ContextManager::Instance().PeekStackTopView() != "")
        state.SkipWithError("the shelf is not the only screen");
    for (auto _ : state) {
        Click(game, kOpen);
        game.Engine().StepFrames(1);
        render->DrawFrame();
        if (TarnGame::ContextManager::Instance().PeekStackTopView() != "PlayerInformationView")
            state.SkipWithError("the hero screen did not open");
        state.PauseTiming();
        TarnGame::ContextManager::Instance().Pop();
        game.Engine().StepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeroScreenOpenToFirstFrame)->Unit(benchmark::kMillisecond);

// The part of the opening that is drawing: one frame of the open screen, drawn again.
void BM_HeroScreenFrameDrawn(benchmark::State& state) {
    bench::ShippedGame game;
    OpenShelf(game);
    Click(game, kOpen);
    game.Engine().StepFrames(30);
    auto* render = game.Engine().GetModule<engine::RenderModule>();
    for (auto _ : state) render->DrawFrame();
}
BENCHMARK(BM_HeroScreenFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_BowPurchaseSavedAndShown(benchmark::State& state) {
    bench::ShippedGame game;
    TarnGame::StrategyGameProfile& profile = game.Data().profile;
    profile.SetGold(1'000'000'000);
    OpenShelf(game);
    Click(game, kOpen);
    game.Engine().StepFrames(1);
    for (auto _ : state) {
        Click(game, kBuy);
        state.PauseTiming();
        if (profile.WeaponId() != "1101") state.SkipWithError("the bow was not bought");
        profile.SetWeaponId("1100");
        // Past a double click's time, with the page showing the first bow again.
        TarnGame::ContextManager::Instance().Pop();
        game.Engine().StepFrames(20);
        Click(game, kOpen);
        game.Engine().StepFrames(1);
        state.ResumeTiming();
    }
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(engine::DataFolder::Path() / profile.SaveFileName(), ec);
    state.counters["bytesWritten"] = ec ? 0.0 : static_cast<double>(bytes);
}
BENCHMARK(BM_BowPurchaseSavedAndShown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
