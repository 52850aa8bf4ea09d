// The software canvas's own blending copies, plain and tinted, against SDL's: the
// same pixels, to the bit.
#include <cstdint>
#include <memory>
#include <random>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/DrawContext.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A software renderer on a canvas of its own; `direct` lets the draw write the canvas.
struct SoftwareCanvas {
    explicit SoftwareCanvas(bool direct)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, Screen::kWidth, Screen::kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          context(renderer, direct ? surface : nullptr) {}
    ~SoftwareCanvas() {
        context.Reset(nullptr);
        Texture::ReleaseAllFor(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::uint32_t* Pixels() const { return static_cast<std::uint32_t*>(surface->pixels); }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    DrawContext context;
};

// Texels of every kind of alpha: clear, opaque, and all between.
std::shared_ptr<Texture> Speckled(int width, int height, std::mt19937& random) {
    auto texture = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t bits = random();
            const std::uint8_t alpha = x % 7 == 0 ? 0 : x % 5 == 0 ? 255 : static_cast<std::uint8_t>(bits >> 24);
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                     static_cast<std::uint8_t>(bits >> 16), alpha});
        }
    return texture;
}

}  // namespace

TEST(CanvasBlend, CopiesLandAsTheRenderersOwnDoToTheBit) {
    SoftwareCanvas direct(true), sdl(false);
    std::mt19937 random(7);
    for (int i = 0; i < Screen::kWidth * Screen::kHeight; ++i) direct.Pixels()[i] = sdl.Pixels()[i] = random();
    // Each canvas its own textures: a texture lives on one renderer at a time.
    const auto a = Speckled(61, 23, random), b = Speckled(61, 23, random);
    const auto a2 = std::make_shared<Texture>(61, 23), b2 = std::make_shared<Texture>(61, 23);
    std::copy(a->Pixels(), a->Pixels() + 61 * 23 * 4, a2->Pixels());
    std::copy(b->Pixels(), b->Pixels() + 61 * 23 * 4, b2->Pixels());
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
