#include <SDL2/SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A resizable window showing the logical canvas (a target texture) letterboxed.
class WindowDisplay final : public Display {
public:
    WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* canvas) : window_(window), canvas_(canvas) {
        renderer_ = renderer;
    }
    ~WindowDisplay() override {
        Texture::ReleaseAllFor(renderer_);
        SDL_DestroyTexture(canvas_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool IsWindow() const override { return true; }
    SDL_Window* Window() const override { return window_; }
    LetterboxMapping CurrentLetterbox() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return LetterboxMapping::ForWindow(w, h);
    }
    void BeginFrame() override { BindCanvas(); }
    void Present() override {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // In output pixels, which differ from window pixels on high-density screens.
        const LetterboxMapping box = LetterboxMapping::ForWindow(w, h);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_FRect picture{box.offsetX, box.offsetY, Screen::kWidth * box.scale, Screen::kHeight * box.scale};
        SDL_RenderCopyF(renderer_, canvas_, nullptr, &picture);
        SDL_RenderPresent(renderer_);
    }

protected:
    void BindCanvas() override { SDL_SetRenderTarget(renderer_, canvas_); }

private:
    SDL_Window* window_;
    SDL_Texture* canvas_;
};

}  // namespace

std::unique_ptr<Display> CreateWindowDisplay(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("no video device: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::kWidth,
                                          Screen::kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    // ARGB8888 for the same reason as the offscreen canvas: fast tinted copies in software.
    SDL_Texture* canvas = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                       Screen::kWidth, Screen::kHeight)
                                   : nullptr;
    if (!canvas) {
        Log::Warning(std::string("cannot make the window's canvas: ") + SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    return std::make_unique<WindowDisplay>(window, renderer, canvas);
}

}  // namespace engine
