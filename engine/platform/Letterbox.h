#pragma once
#include <glm/vec2.hpp>

namespace engine {

// The screen every screen position is measured on: 1280 x 720 logical pixels from
// the bottom-left corner, y up, whatever the size of the window. Fixed pixel rules
// (the tap filter's strips and corners) hold on every display because of it.
struct LogicalScreen {
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;
    static bool Contains(glm::vec2 logical) {
        return logical.x >= 0.0f && logical.x <= kWidth && logical.y >= 0.0f && logical.y <= kHeight;
    }
};

// How the logical screen sits in a window: scaled uniformly to fit, centred, with
// bars where the window's shape differs. Window pixels are SDL's window
// coordinates (from the top-left, y down), as mouse events report them.
struct LetterboxMapping {
    int windowWidth = 1280;
    int windowHeight = 720;
    float scale = 1.0f;    // window pixels per logical pixel
    float offsetX = 0.0f;  // width of the left bar, window pixels
    float offsetY = 0.0f;  // height of the top bar, window pixels

    // A window of no size (minimised) maps as if it were one pixel.
    static LetterboxMapping ForWindow(int width, int height);

    // Positions in a bar map outside 0..1280 x 0..720; they are not clamped.
    glm::vec2 WindowToLogical(glm::vec2 window) const;
    glm::vec2 LogicalToWindow(glm::vec2 logical) const;
};

}  // namespace engine
