#include <cctype>
#include <string>
#include <string_view>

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

namespace {

WindowRenderer& ChosenRenderer() {
    static WindowRenderer choice = WindowRenderer::Auto;
    return choice;
}

// The OpenGL driver's name for itself (GL_RENDERER), read from a context on a hidden
// window so that the real window never carries a context it won't use.
std::string ProbeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = get(kGlRenderer)) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// A GPU renderer over a software OpenGL costs several cores for what SDL's own
// software renderer draws on one.
bool UseSoftware(WindowRenderer choice) {
    if (choice != WindowRenderer::Auto) return choice == WindowRenderer::Software;
    const std::string gl = ProbeGlRenderer();
    if (gl.empty()) return false;
    return IsSoftwareGlRenderer(gl);
}

SDL_Renderer* CreateRendererFor(SDL_Window* window, bool software) {
    if (!software) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(
                window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE))
            return renderer;
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // Else SDL may back the window's surface with an OpenGL texture, through the very
    // software OpenGL this renderer is here to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

void LogRenderer(SDL_Renderer* renderer, bool software, WindowRenderer choice) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::string why = choice == WindowRenderer::Auto ? (software ? "the only OpenGL is a software one" : "auto") : "--renderer";
    Log::Info(std::string("window renderer: ") + (info.name ? info.name : "?") +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "") + " (" + why + ")");
}

}  // namespace

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

void ChooseWindowRenderer(WindowRenderer choice) { ChosenRenderer() = choice; }

std::unique_ptr<Display> CreateWindowDisplay(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("no video device: ") + SDL_GetError());
        return nullptr;
    }
    const WindowRenderer choice = ChosenRenderer();
    const bool software = UseSoftware(choice);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::kWidth,
                                          Screen::kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = CreateRendererFor(window, software);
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
    LogRenderer(renderer, software, choice);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    return std::make_unique<WindowDisplay>(window, renderer, canvas);
}

}  // namespace engine
