// The roster on the shipped home scene: the upgrade dialog opened by a tap on the
// unit in the middle, from the tap to the first frame drawn (offscreen, the software
// backend), after a first opening; and a level bought with gold, its price and level
// saved through one journal, with the bytes that purchase wrote as its counter.
#include <chrono>

#include <benchmark/benchmark.h>

#include "ShippedGame.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/data/SaveBatch.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/screens/roster/PlayerScrollHelper.h"
#include "game/ui/ContextManager.h"

namespace {

constexpr const char* kGoldButton = "UpgradePlayerView/bg/ButtonList/ButtonUP_Unlock";

// The home scene with its row started, unit "100" in the middle.
TarnGame::CharacterSelectItem* OpenHome(bench::ShippedGame& game) {
    // The framework's table names the screens' templates.
    static std::shared_ptr<TarnGame::TarnScriptableObject> framework;
    framework = engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData");
    if (framework) framework->Init();
    game.Engine().Scenes().LoadScene("HomeScene");
    game.Engine().StepFrames(3);
    TarnGame::PlayerScrollHelper* scroll = TarnGame::PlayerScrollHelper::Instance();
    return scroll ? scroll->itemList[static_cast<std::size_t>(scroll->CurrentSelectIndex())].Get() : nullptr;
}

void TapMiddle(bench::ShippedGame& game, const TarnGame::CharacterSelectItem& item) {
    const glm::vec3 world = item.GetNode()->TransformPoint(glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec2 screen(engine::Camera::Main()->WorldToScreenPoint(world));
    auto* input = game.Engine().GetModule<engine::InputModule>();
    for (auto kind : {engine::InputEvent::Kind::PointerMove, engine::InputEvent::Kind::ButtonDown}) {
        engine::InputEvent event;
        event.kind = kind;
        event.position = screen;
        input->Queue(event);
    }
    game.Engine().StepFrames(1);
    engine::InputEvent up;
    up.kind = engine::InputEvent::Kind::ButtonUp;
    up.position = screen;
    input->Queue(up);
}

void BM_UpgradeDialogTapToFirstFrame(benchmark::State& state) {
    bench::ShippedGame game;
    TarnGame::CharacterSelectItem* item = OpenHome(game);
    auto* render = game.Engine().GetModule<engine::RenderModule>();
    if (!item || !render) {
        state.SkipWithError("no roster or no renderer");
        return;
    }
    TarnGame::ContextManager& stack = TarnGame::ContextManager::Instance();
    auto closeDialog = [&] {
        stack.Pop();
        game.Engine().StepFrames(2);
    };
    // The first opening loads the dialog's templates and atlas.
    TapMiddle(game, *item);
    game.Engine().StepFrames(1);
    closeDialog();
    int opened = 0;
    double buildSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TapMiddle(game, *item);
        state.ResumeTiming();
        // The release is taken, the dialog built, and its first frame drawn.
        const auto start = std::chrono::steady_clock::now();
        game.Engine().StepFrames(1);
        const auto built = std::chrono::steady_clock::now();
        render->DrawFrame();
        buildSeconds += std::chrono::duration<double>(built - start).count();
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
        state.PauseTiming();
        opened += stack.PeekStackTopView() == "UpgradePlayerView" ? 1 : 0;
        closeDialog();
        state.ResumeTiming();
    }
    // Every tap must have opened the dialog for the figure to mean anything.
    const auto n = static_cast<double>(state.iterations());
    state.counters["opened"] = static_cast<double>(opened) / n;
    // Where the time goes: the frame that builds the dialog, and the drawing.
    state.counters["buildMs"] = buildSeconds * 1000.0 / n;
    state.counters["drawMs"] = drawSeconds * 1000.0 / n;
}
BENCHMARK(BM_UpgradeDialogTapToFirstFrame)->Unit(benchmark::kMillisecond);

// The home scene's frame drawn with no dialog open: what the dialog's frame is
// measured against.
void BM_HomeFrameDrawn(benchmark::State& state) {
    bench::ShippedGame game;
    OpenHome(game);
    auto* render = game.Engine().GetModule<engine::RenderModule>();
    if (!render) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        game.Engine().StepFrames(1);
        render->DrawFrame();
    }
}
BENCHMARK(BM_HomeFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_LevelBoughtWithGold(benchmark::State& state) {
    bench::ShippedGame game;
    TarnGame::CharacterSelectItem* item = OpenHome(game);
    if (!item) {
        state.SkipWithError("no roster");
        return;
    }
    TarnGame::CharacterData& unit = game.Data().characterDataConfig.Get("100");
    game.Data().profile.SetGold(1'000'000'000);
    TapMiddle(game, *item);
    game.Engine().StepFrames(1);
    auto* ui = game.Engine().GetModule<engine::UiModule>();
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (unit.Level() >= 8) {
            // Back to the first level, with the dialog opened anew on it.
            TarnGame::ContextManager::Instance().Pop();
            unit.SetLevel(0);
            game.Engine().StepFrames(2);
            TarnGame::PlayerScrollHelper* scroll = TarnGame::PlayerScrollHelper::Instance();
            TapMiddle(game, *scroll->itemList[0].Get());
            game.Engine().StepFrames(1);
        }
        // Past the double click's guard.
        game.Engine().StepFrames(20);
        state.ResumeTiming();
        ui->Click(kGoldButton);
        state.PauseTiming();
        bytes = TarnGame::SaveBatch::LastBytesWritten();
        state.ResumeTiming();
    }
    state.counters["bytesWritten"] = static_cast<double>(bytes);
    state.counters["level"] = unit.Level();
}
BENCHMARK(BM_LevelBoughtWithGold)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
