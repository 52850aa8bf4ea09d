#pragma once

namespace engine {

// The logical screen the game sees: 1280 x 720 pixels whatever the window's size,
// measured from the bottom-left corner with y up.
struct Screen {
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr int Width() { return kWidth; }
    static constexpr int Height() { return kHeight; }
};

}  // namespace engine
