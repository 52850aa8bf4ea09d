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

// A window drawn by SDL's software renderer into a canvas in memory, which the
// engine may also write itself; each frame is put on the window's own surface with
// one copy (a stretch when the window is another size) and one update.
class SoftwareWindowDisplay final : public Display {
public:
    SoftwareWindowDisplay(SDL_Window* window, SDL_Surface* canvas, SDL_Renderer* renderer)
        : window_(window), canvas_(canvas) {
        renderer_ = renderer;
        SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    ~SoftwareWindowDisplay() override {
        Texture::ReleaseAllFor(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(canvas_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool IsWindow() const override { return true; }
    SDL_Window* Window() const override { return window_; }
    SDL_Surface* Canvas() const override { return canvas_; }
    LetterboxMapping CurrentLetterbox() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return LetterboxMapping::ForWindow(w, h);
    }
    void BeginFrame() override {}
    void Present() override {
        SDL_RenderFlush(renderer_);
        SDL_Surface* shown = SDL_GetWindowSurface(window_);
        if (!shown) {
            if (!warned_) Log::Warning(std::string("cannot draw on the window: ") + SDL_GetError());
            warned_ = true;
            return;
        }
        // In the surface's pixels, which differ from window pixels on high-density screens.
        const LetterboxMapping box = LetterboxMapping::ForWindow(shown->w, shown->h);
        SDL_Rect picture{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                         static_cast<int>(Screen::kWidth * box.scale + 0.5f), static_cast<int>(Screen::kHeight * box.scale + 0.5f)};
        FillBars(shown, picture);
        // A 32-bit window surface with no alpha (X11's usual) has the canvas's layout:
        // seen as ARGB8888 it takes SDL's plain row copy and its linear stretch.
        SDL_Surface* target = shown;
        SDL_Surface* alias = nullptr;
        if (shown->format->format == SDL_PIXELFORMAT_RGB888) {
            alias = SDL_CreateRGBSurfaceWithFormatFrom(shown->pixels, shown->w, shown->h, 32, shown->pitch,
                                                       SDL_PIXELFORMAT_ARGB8888);
            if (alias) target = alias;
        }
        if (picture.w == Screen::kWidth && picture.h == Screen::kHeight)
            SDL_BlitSurface(canvas_, nullptr, target, &picture);
        else if (target->format->format != canvas_->format->format || SDL_SoftStretchLinear(canvas_, nullptr, target, &picture) != 0)
            SDL_BlitScaled(canvas_, nullptr, target, &picture);
        if (alias) SDL_FreeSurface(alias);
        SDL_UpdateWindowSurface(window_);
    }

private:
    // The black bars around a letterboxed picture.
    static void FillBars(SDL_Surface* shown, const SDL_Rect& picture) {
        const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
        const SDL_Rect bars[4] = {{0, 0, shown->w, picture.y},
                                  {0, picture.y + picture.h, shown->w, shown->h - picture.y - picture.h},
                                  {0, picture.y, picture.x, picture.h},
                                  {picture.x + picture.w, picture.y, shown->w - picture.x - picture.w, picture.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, black);
    }

    SDL_Window* window_;
    SDL_Surface* canvas_;
    bool warned_ = false;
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

void LogRenderer(SDL_Renderer* renderer, bool software, WindowRenderer choice) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::string why = choice == WindowRenderer::Auto ? (software ? "the only OpenGL is a software one" : "auto") : "--renderer";
    // SDL's software renderer says vsync, but a canvas in memory waits for nothing:
    // the window's loop keeps the beat.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    Log::Info(std::string("window renderer: ") + (info.name ? info.name : "?") + (vsync ? ", vsync" : "") + " (" +
              why + ")");
}

std::unique_ptr<Display> OpenGpuDisplay(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        return nullptr;
    }
    // ARGB8888 for the same reason as the offscreen canvas: fast tinted copies in software.
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Screen::kWidth, Screen::kHeight);
    if (!canvas) {
        Log::Warning(std::string("cannot make the window's canvas: ") + SDL_GetError());
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    return std::make_unique<WindowDisplay>(window, renderer, canvas);
}

std::unique_ptr<Display> OpenSoftwareDisplay(SDL_Window* window) {
    // Else SDL may back the window's surface with an OpenGL texture, through the very
    // software OpenGL this renderer is here to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // ARGB8888: the software blitters' fast paths, and the engine's own blend.
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, Screen::kWidth, Screen::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) {
        Log::Warning(std::string("cannot make the window's canvas: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    if (!renderer) {
        Log::Warning(std::string("cannot start the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(canvas);
        return nullptr;
    }
    return std::make_unique<SoftwareWindowDisplay>(window, canvas, renderer);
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
    std::unique_ptr<Display> display = software ? nullptr : OpenGpuDisplay(window);
    if (!display) display = OpenSoftwareDisplay(window);
    if (!display) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    LogRenderer(display->Renderer(), software, choice);
    return display;
}

}  // namespace engine
