#pragma once
#include <cstdint>
#include <memory>
#include <random>

#include <SDL2/SDL.h>

#include "engine/render/DrawContext.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

// A software renderer on a canvas of its own; `direct` lets the draw write the canvas.
struct SoftwareCanvas {
    explicit SoftwareCanvas(bool direct)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, engine::Screen::kWidth, engine::Screen::kHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          context(renderer, direct ? surface : nullptr) {}
    ~SoftwareCanvas() {
        context.Reset(nullptr);
        engine::Texture::ReleaseAllFor(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::uint32_t* Pixels() const { return static_cast<std::uint32_t*>(surface->pixels); }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::DrawContext context;
};

// Texels of every kind of alpha: clear, opaque, and all between.
inline std::shared_ptr<engine::Texture> Speckled(int width, int height, std::mt19937& random) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t bits = random();
            const std::uint8_t alpha = x % 7 == 0 ? 0 : x % 5 == 0 ? 255 : static_cast<std::uint8_t>(bits >> 24);
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                     static_cast<std::uint8_t>(bits >> 16), alpha});
        }
    return texture;
}

// The same picture twice, for two renderers (a texture lives on one at a time).
inline std::shared_ptr<engine::Texture> CopyOf(const engine::Texture& texture) {
    auto copy = std::make_shared<engine::Texture>(texture.Width(), texture.Height());
    std::copy(texture.Pixels(), texture.Pixels() + texture.Pitch() * texture.Height(), copy->Pixels());
    return copy;
}
