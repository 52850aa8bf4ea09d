#pragma once
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/FixtureConfig.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/render/Color.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiModule.h"

// A headless engine on the UI fixtures: input, offscreen drawing and the UI module.
class UiTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() { return FixtureConfig("ui"); }
    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::InstallResources(engine);
        input = &engine::InstallPlatform(engine).input;
        render = &engine::InstallRender(engine, true);
        ui = &engine::InstallUi(engine);
    }

    // An overlay canvas that takes pointer events, 1280 x 720 canvas units.
    engine::Canvas* MakeCanvas(const char* name = "Canvas", int order = 0) {
        engine::Node* node = engine::Node::Create(name);
        node->AddComponent<engine::RectTransform>();
        auto* canvas = node->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        node->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }
    // A node with a rect transform placed by its bottom-left corner in the parent
    // (whose pivot is at its centre for a canvas).
    engine::RectTransform* MakeRect(const char* name, engine::Node* parent, glm::vec2 anchor, glm::vec2 position,
                                    glm::vec2 size, glm::vec2 pivot = glm::vec2(0.0f)) {
        engine::Node* node = engine::Node::Create(name, parent);
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    engine::Image* MakeImage(const char* name, engine::Node* parent, glm::vec2 position, glm::vec2 size,
                             glm::vec4 color = glm::vec4(1.0f)) {
        engine::RectTransform* rect = MakeRect(name, parent, {0, 0}, position, size);
        auto* image = rect->GetNode()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    void Queue(engine::InputEvent::Kind kind, glm::vec2 at) {
        engine::InputEvent event;
        event.kind = kind;
        event.position = at;
        input->Queue(event);
    }
    // A press and a release, each seen on a frame of its own.
    void Tap(glm::vec2 at) {
        Queue(engine::InputEvent::Kind::ButtonDown, at);
        engine.StepFrames(1);
        Queue(engine::InputEvent::Kind::ButtonUp, at);
        engine.StepFrames(1);
    }

    // The canvas pixel at logical (x, y) from the bottom-left, after drawing a frame.
    engine::Color32 CanvasAt(int x, int y) { return CanvasPixelAt(*render, pixels, x, y); }
    void Redraw() { pixels.clear(); }

    engine::Engine engine{Config()};
    engine::InputModule* input = nullptr;
    engine::RenderModule* render = nullptr;
    engine::UiModule* ui = nullptr;
    std::vector<std::uint8_t> pixels;
};

inline bool Same(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

