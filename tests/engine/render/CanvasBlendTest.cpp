// The software canvas's own blending copies, plain and tinted, against SDL's: the
// same pixels, to the bit.
#include <gtest/gtest.h>

#include "tests/engine/render/SoftwareCanvas.h"

using namespace engine;

TEST(CanvasBlend, CopiesLandAsTheRenderersOwnDoToTheBit) {
    SoftwareCanvas direct(true), sdl(false);
    std::mt19937 random(7);
    for (int i = 0; i < Screen::kWidth * Screen::kHeight; ++i) direct.Pixels()[i] = sdl.Pixels()[i] = random();
    // Each canvas its own textures: a texture lives on one renderer at a time.
    const auto a = Speckled(61, 23, random), b = Speckled(61, 23, random);
    const auto a2 = CopyOf(*a), b2 = CopyOf(*b);
    struct Copy {
        bool second;
        RectInt part, target;
        bool clipped;
        Color32 tint{};
    };
    const Copy copies[] = {
        {false, {0, 0, 61, 23}, {10, 10, 61, 23}, false},         // whole, odd width
        {true, {3, 2, 40, 17}, {30, 18, 40, 17}, false},          // a part, over the first
        {false, {0, 0, 61, 23}, {-20, -9, 61, 23}, false},        // off the top-left corner
        {true, {0, 0, 61, 23}, {1250, 705, 61, 23}, false},       // off the bottom-right corner
        {false, {5, 5, 50, 15}, {100, 100, 50, 15}, true},        // cut by the clip
        {true, {0, 0, 61, 23}, {300, 300, 61, 23}, true},         // wholly outside the clip
        {false, {0, 0, 61, 23}, {400, 200, 61, 23}, false, {255, 90, 30, 255}},   // coloured
        {true, {2, 1, 45, 20}, {420, 210, 45, 20}, false, {255, 255, 255, 97}},   // fading
        {false, {0, 0, 61, 23}, {500, 200, 61, 23}, false, {200, 17, 255, 201}},  // both
    };
    for (SoftwareCanvas* canvas : {&direct, &sdl}) {
        const bool mine = canvas == &direct;
        for (const Copy& copy : copies) {
            if (copy.clipped) canvas->context.PushClip({120, Screen::kHeight - 112.0f, 50, 30});
            const Texture& texture = copy.second ? (mine ? *b : *b2) : (mine ? *a : *a2);
            canvas->context.CopyTexture(texture, copy.part, copy.target, copy.tint);
            if (copy.clipped) canvas->context.PopClip();
        }
        canvas->context.Flush();
        SDL_RenderFlush(canvas->renderer);
    }
    int differing = 0;
    for (int i = 0; i < Screen::kWidth * Screen::kHeight; ++i) differing += direct.Pixels()[i] != sdl.Pixels()[i];
    EXPECT_EQ(differing, 0);
}
