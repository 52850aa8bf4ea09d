// A screen-sized UI: 200 images, 50 labels whose numbers change every frame, 8
// buttons in a row layout and a masked scroll list of 30 items. Measures the UI's
// per-frame work (layout and pointer dispatch) and a whole frame drawn offscreen.
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiModule.h"

using namespace engine;

namespace {

// UiDrawFrame converts this to seconds for a counter whose flags invert the per-iteration rate,
// giving the mean time of a frame over the budget: a mean of 11.1 ms reports about 0.5.
constexpr double kBudgetMs = 1000.0 / 45.0;

// Both anchors sit on the parent's (0, 0) corner, so the size delta is the rect's whole size and,
// with the pivot at (0, 0) too, the position is the offset between the two corners. Anchors set
// apart would make the size depend on the parent's.
RectTransform* Rect(Node* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    Node* node = Node::Create(name, parent);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// Holds only the labels that UpdateCounters rewrites. The pointers own nothing, so use them only
// while the engine that Build ran under is alive.
struct Screen {
    std::vector<Text*> counters;
};

// Both benchmarks install their modules before calling this and step two frames after it, so that
// building the tree and its first layout stay out of the measured loop.
Screen Build() {
    Screen screen;
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<RectTransform>();
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 200; ++i) {
        // Twenty columns 60 apart and ten rows 40 apart, starting at y 200: image 57 is in column
        // 17, row 2, at (1020, 280).
        auto* rect = Rect(canvasNode, "Image", {static_cast<float>(i % 20) * 60.0f, static_cast<float>(i / 20) * 40.0f + 200.0f}, {50, 30});
        rect->GetNode()->AddComponent<Image>()->SetColor({0.2f, 0.5f, 0.8f, 1.0f});
    }
    for (int i = 0; i < 50; ++i) {
        // Ten columns and five rows below the images: label 37 is in column 7, row 3, at (840,
        // 110). The top row ends at 140 + 28 = 168, short of the images' 200.
        auto* rect = Rect(canvasNode, "Label", {static_cast<float>(i % 10) * 120.0f, static_cast<float>(i / 10) * 30.0f + 20.0f}, {110, 28});
        auto* text = rect->GetNode()->AddComponent<Text>();
        text->SetFontSize(18);
        screen.counters.push_back(text);
    }
    auto* row = Rect(canvasNode, "Row", {200, 620}, {880, 90});
    auto* group = row->GetNode()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = group->childControlHeight = true;
    for (int i = 0; i < 8; ++i) {
        auto* rect = Rect(row->GetNode(), "Summon", {0, 0}, {100, 90});
        rect->GetNode()->AddComponent<Image>();
        rect->GetNode()->AddComponent<Button>();
    }
    auto* view = Rect(canvasNode, "Scroll", {900, 200}, {300, 400});
    view->GetNode()->AddComponent<Image>();
    view->GetNode()->AddComponent<Mask>();
    // Thirty items of 45 and 29 gaps of 5 take 1495, so 1500 holds them all, while the view shows
    // only 400 of it.
    auto* content = Rect(view->GetNode(), "Content", {0, 0}, {300, 1500});
    auto* column = content->GetNode()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 5;
    column->childControlWidth = true;
    // Leaves the items their own height instead of stretching them over the content.
    column->childForceExpandHeight = false;
    auto* scroll = view->GetNode()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    for (int i = 0; i < 30; ++i) {
        auto* rect = Rect(content->GetNode(), "Item", {0, 0}, {300, 45});
        rect->GetNode()->AddComponent<Image>()->SetColor({0.9f, 0.8f, 0.3f, 1.0f});
        rect->GetNode()->AddComponent<Button>();
    }
    return screen;
}

void UpdateCounters(Screen& screen, int frame) {
    // Counters change every few frames, as energy and gold do in battle.
    if (frame % 5 != 0) return;
    // At frame 10 label 3 shows 10 / 5 + 3 = 5, so every label gets a new number at each change.
    for (std::size_t i = 0; i < screen.counters.size(); ++i)
        screen.counters[i]->SetText(std::to_string(frame / 5 + static_cast<int>(i)));
}

// Calls the two modules' PreUpdate directly instead of stepping the engine, so neither drawing nor
// other modules' work is in the time.
void UiLayoutAndPointer(benchmark::State& state) {
    Engine engine;
    InstallResources(engine);
    InputModule& input = InstallPlatform(engine).input;
    InstallRender(engine, true);
    UiModule& ui = InstallUi(engine);
    Screen screen = Build();
    InputEvent move;
    move.kind = InputEvent::Kind::PointerMove;
    engine.StepFrames(2);
    int frame = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        // The pointer moves one unit per iteration and wraps at 1280, so iteration 1285 puts it at
        // x 5.
        move.position = {static_cast<float>(frame % 1280), 400.0f};
        input.Queue(move);
        // Input goes first, so that the UI's pass works with the move queued in this iteration.
        input.PreUpdate();
        ui.PreUpdate();
        ++frame;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frame);
}
BENCHMARK(UiLayoutAndPointer);

// Times the label changes and the draw call alone; the engine is not stepped inside the loop.
void UiDrawFrame(benchmark::State& state) {
    Engine engine;
    InstallResources(engine);
    InstallPlatform(engine);
    RenderModule& render = InstallRender(engine, true);
    InstallUi(engine);
    Screen screen = Build();
    engine.StepFrames(2);
    int frame = 0;
    for (auto _ : state) {
        UpdateCounters(screen, frame++);
        render.DrawFrame();
    }
    // Frame time divided by the 22.2 ms budget of 45 frames a second.
    state.counters["budget_fraction"] =
        benchmark::Counter(kBudgetMs * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(UiDrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
