// The UI kit on the shipped content: pushing and popping a view that is already
// cached, a frame (stepped and drawn offscreen) with a dialog, a toast and 30
// floating texts in flight (and what it allocates once the pools are warm), and
// switching the language with 100 labels refreshed, and drawn.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "engine/core/Node.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/TarnGameData.h"
#include "game/ui/ContextManager.h"
#include "game/ui/FloatText.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/TarnText.h"
#include "game/ui/Toast.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiCommonView.h"

using namespace TarnGame;

namespace {

// The shipped game with its framework data and a scene whose canvas is the UI root.
class UiScene {
public:
    UiScene() {
        data_ = engine::Resources::Get().Load<TarnScriptableObject>("Data/TarnGameData");
        data_->Init();
        engine::Node* root = engine::Node::Create("Canvas");
        root->SetTag("UIRoot");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
        ContextManager::Instance().Init();
        UIManager::Instance().Init();
        root_ = root;
    }
    engine::Engine& Engine() { return game_.Engine(); }
    engine::Node* Root() const { return root_; }

private:
    bench::ShippedGame game_;
    std::shared_ptr<TarnScriptableObject> data_;
    engine::Node* root_ = nullptr;
};

void PushPopCachedView(benchmark::State& state) {
    UiScene scene;
    ContextManager& stack = ContextManager::Instance();
    stack.Push(std::make_shared<ToastContext>("warm", ToastStyle::NONE));
    stack.Pop();
    for (auto _ : state) {
        stack.Push(std::make_shared<ToastContext>("Saved", ToastStyle::NONE));
        stack.Pop();
        // The engine tidies its update list and sequences between frames, as a game does.
        state.PauseTiming();
        scene.Engine().StepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(PushPopCachedView)->Unit(benchmark::kMicrosecond);

void FrameWithDialogToastAndFloatingTexts(benchmark::State& state) {
    UiScene scene;
    ContextManager& stack = ContextManager::Instance();
    stack.Push(std::make_shared<ToastContext>(LTLocalization::GetText("1029"), ToastStyle::JUMP));
    stack.Push(std::make_shared<UiCommonViewContext>("14", [] {}, [] {}, 0));
    // Long-lived texts, so that all 30 stay in flight while frames are measured.
    for (int i = 0; i < 30; ++i) {
        FloatTextItem* item = FloatText::Instance().Add("-" + std::to_string(i), scene.Root(), glm::vec3(i * 30.0f - 450.0f, 0, 0),
                                                        glm::vec4(1, 0.5f, 0.3f, 1), 600.0f, 1.0f);
        benchmark::DoNotOptimize(item);
    }
    auto& render = *scene.Engine().GetModule<engine::RenderModule>();
    for (int i = 0; i < 60; ++i) {
        scene.Engine().StepFrames(1);
        render.DrawFrame();
    }
    std::size_t frames = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        scene.Engine().StepFrames(1);
        render.DrawFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(FrameWithDialogToastAndFloatingTexts)->Unit(benchmark::kMillisecond);

void SwitchLanguageAndRefresh100Labels(benchmark::State& state) {
    UiScene scene;
    std::vector<TarnText*> labels;
    for (int i = 0; i < 100; ++i) {
        engine::Node* node = engine::Node::Create("Label", scene.Root());
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({240, 40});
        rect->SetAnchoredPosition({static_cast<float>(i % 5) * 250.0f - 500.0f, static_cast<float>(i / 5) * 34.0f - 330.0f});
        node->AddComponent<engine::Text>()->SetFontSize(20);
        auto* label = node->AddComponent<TarnText>();
        label->textKey = i % 2 ? 1000 + 1 + i % 37 : 1 + i % 28;
        labels.push_back(label);
    }
    scene.Engine().StepFrames(1);
    auto& render = *scene.Engine().GetModule<engine::RenderModule>();
    const char* languages[] = {"ru", "zh-CN", "th", "fr"};
    int turn = 0;
    for (auto _ : state) {
        LTLocalization::ManualSetLanguage(languages[turn++ % 4]);
        for (TarnText* label : labels) label->Reset();
        if (state.range(0)) render.DrawFrame();
    }
}
// 0: the tables and the labels' texts; 1: and the frame that draws the new texts.
BENCHMARK(SwitchLanguageAndRefresh100Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
