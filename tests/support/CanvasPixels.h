#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Color.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"

// The offscreen canvas pixel at logical (x, y) from the bottom-left. The frame is
// drawn and read back into `pixels` on the first look after they were cleared.
inline engine::Color32 CanvasPixelAt(engine::RenderModule& render, std::vector<std::uint8_t>& pixels, int x, int y) {
    if (pixels.empty()) {
        render.DrawFrame();
        EXPECT_TRUE(render.GetDisplay().ReadPixels(pixels));
    }
    const std::size_t at = (static_cast<std::size_t>(engine::Screen::kHeight - 1 - y) * engine::Screen::kWidth + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

// Colours print as numbers in assertion messages.
namespace engine {
inline std::ostream& operator<<(std::ostream& out, Color32 c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
