// A purchase on the shipped content: the price taken from the profile (its save
// file written whole) with a gold counter refreshed, and the exchange's trade of
// diamonds for gold in one write; the bytes each purchase writes are its counter.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "ShippedGame.h"
#include "engine/core/Node.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/home/CurrencyDisplays.h"

namespace {

std::uintmax_t SaveFileBytes(const TarnGame::StrategyGameProfile& profile) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(engine::DataFolder::Path() / profile.SaveFileName(), ec);
    return ec ? 0 : size;
}

void BM_GoldPurchaseSavedAndShown(benchmark::State& state) {
    bench::ShippedGame game;
    TarnGame::StrategyGameProfile& profile = game.Data().profile;
    engine::Node* node = engine::Node::Create("CoinDisplay");
    auto* figure = node->AddComponent<engine::Text>();
    auto* counter = node->AddComponent<TarnGame::CoinDisplay>();
    counter->coinText = figure;
    game.Engine().StepFrames(1);
    profile.SetGold(1'000'000'000);
    for (auto _ : state) {
        profile.SetGold(profile.Gold() - 100);
        benchmark::DoNotOptimize(figure->GetText());
    }
    state.counters["bytesWritten"] = static_cast<double>(SaveFileBytes(profile));
}
BENCHMARK(BM_GoldPurchaseSavedAndShown)->Unit(benchmark::kMicrosecond);

void BM_ExchangeInOneWrite(benchmark::State& state) {
    bench::ShippedGame game;
    TarnGame::StrategyGameProfile& profile = game.Data().profile;
    profile.SetCurrencies(0, 1'000'000'000);
    for (auto _ : state) profile.SetCurrencies(profile.Gold() + 500, profile.Diamond() - 10);
    state.counters["bytesWritten"] = static_cast<double>(SaveFileBytes(profile));
}
BENCHMARK(BM_ExchangeInOneWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
