#pragma once
#include <cstdlib>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/FixtureConfig.h"
#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"

// A headless engine on the render fixtures, with the offscreen canvas.
class RenderTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() { return FixtureConfig("render"); }
    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::InstallResources(engine);
        render = &engine::InstallRender(engine, true);
    }
    // The canvas pixel at logical (x, y) from the bottom-left, after drawing a frame.
    engine::Color32 CanvasAt(int x, int y) { return CanvasPixelAt(*render, pixels, x, y); }

    engine::Engine engine{Config()};
    engine::RenderModule* render = nullptr;
    std::vector<std::uint8_t> pixels;
};

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 6) {
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

