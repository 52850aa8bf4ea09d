#include <SDL2/SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The software renderer drawing into a surface in memory.
class OffscreenDisplay final : public Display {
public:
    OffscreenDisplay(SDL_Surface* surface, float density) : surface_(surface) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SetDensity(density);
    }
    ~OffscreenDisplay() override {
        Texture::ReleaseAllFor(renderer_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    bool IsWindow() const override { return false; }
    SDL_Surface* Canvas() const override { return surface_; }
    void BeginFrame() override {}
    void Present() override { SDL_RenderFlush(renderer_); }

private:
    SDL_Surface* surface_;
};

}  // namespace

std::unique_ptr<Display> CreateOffscreenDisplay(float density) {
    int width = 0, height = 0;
    Display::CanvasSizeFor(density, width, height);
    // ARGB8888: the software blitters have fast paths for it; a tinted or faded copy
    // onto an RGBA32 canvas takes the generic per-pixel path, four to five times slower.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("cannot make the offscreen canvas: ") + SDL_GetError());
        return nullptr;
    }
    auto display = std::make_unique<OffscreenDisplay>(surface, density);
    if (!display->Renderer()) {
        Log::Error(std::string("cannot start the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return display;
}

}  // namespace engine
