#pragma once

namespace engine {

// How many canvas pixels stand for one logical pixel. The game measures everything
// on the 1280 x 720 logical screen; the canvas is drawn at the window's real size
// (2560 x 1440 on a double-density display), so text, shapes and art are made at
// that density to look sharp. Process-wide: text and art are made away from any
// drawing call, and there is one display.
class PixelDensity {
public:
    // The canvas's density now: 1 headless (unless asked), the letterbox's scale in a window.
    static float Canvas() { return canvas_; }
    // The density vector art is rasterised at: a whole number chosen once, when the
    // display opens, since the art is made at load and kept.
    static int Art() { return art_; }
    // Set by the display; a test may set them to draw at another density.
    static void SetCanvas(float density) { canvas_ = density > 0.0f ? density : 1.0f; }
    static void SetArt(int density) { art_ = density >= 1 ? density : 1; }
    // The whole density art is made at for a canvas density (capped: 3 covers a 4K picture).
    static int ArtFor(float canvasDensity);

private:
    static inline float canvas_ = 1.0f;
    static inline int art_ = 1;
};

}  // namespace engine
