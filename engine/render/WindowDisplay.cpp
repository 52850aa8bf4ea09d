#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include <SDL2/SDL.h>

#include "engine/platform/DesktopScale.h"
#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The canvas's density for a window of `width` x `height` output pixels: the
// letterboxed picture's scale, so the canvas is the picture's own size. A window of
// a few pixels still draws something readable.
float WindowDensity(int width, int height) {
    return std::max(0.25f, LetterboxMapping::ForWindow(width, height).scale);
}

// The canvas a window's output pixels ask for now: its density and size. False for a
// minimised window, which has no size; its canvas stays as it was.
bool WantedCanvas(SDL_Window* window, float& density, int& width, int& height) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w <= 0 || h <= 0) return false;
    density = WindowDensity(w, h);
    Display::CanvasSizeFor(density, width, height);
    return true;
}

// Where a canvas of the picture's size sits in an output of `width` x `height` pixels.
SDL_Rect PicturePlace(int width, int height, int canvasWidth, int canvasHeight) {
    const LetterboxMapping box = LetterboxMapping::ForWindow(width, height);
    return {static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)), canvasWidth,
            canvasHeight};
}

// A resizable window showing the canvas (a target texture) letterboxed. The canvas
// follows the window's size in output pixels, which differ from window pixels on
// high-density screens, so it is shown texel for pixel.
class WindowDisplay final : public Display {
public:
    WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, float windowScale) : window_(window) {
        renderer_ = renderer;
        windowScale_ = windowScale;
    }
    ~WindowDisplay() override {
        Texture::ReleaseAllFor(renderer_);
        if (canvas_) SDL_DestroyTexture(canvas_);
        SDL_DestroyRenderer(renderer_);
        if (!window_) return;
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Goes without the window, which the caller keeps (to try another renderer on it).
    void LetGoOfWindow() { window_ = nullptr; }
    // Makes the first canvas; false when the renderer cannot make one.
    bool Fit() {
        float density = 1.0f;
        int width = 0, height = 0;
        if (!WantedCanvas(window_, density, width, height)) return canvas_ != nullptr;
        if (canvas_ && width == canvasWidth_ && height == canvasHeight_) {
            density_ = density;
            return true;
        }
        // ARGB8888 for the same reason as the offscreen canvas: fast tinted copies in software.
        SDL_Texture* canvas = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!canvas) {
            Log::Warning(std::string("cannot make the window's canvas: ") + SDL_GetError());
            return canvas_ != nullptr;
        }
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = canvas;
        SetDensity(density);
        return true;
    }
    bool IsWindow() const override { return true; }
    SDL_Window* Window() const override { return window_; }
    LetterboxMapping CurrentLetterbox() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return LetterboxMapping::ForWindow(w, h);
    }
    void BeginFrame() override {
        Fit();
        BindCanvas();
    }
    void Present() override {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect picture = PicturePlace(w, h, canvasWidth_, canvasHeight_);
        SDL_RenderCopy(renderer_, canvas_, nullptr, &picture);
        SDL_RenderPresent(renderer_);
    }

protected:
    void BindCanvas() override { SDL_SetRenderTarget(renderer_, canvas_); }

private:
    SDL_Window* window_;
    SDL_Texture* canvas_ = nullptr;
};

// A window drawn by SDL's software renderer into a canvas in memory, which the
// engine may also write itself; each frame is put on the window's own surface with
// one copy and one update. The canvas follows the window's size in pixels: a new
// size takes a new canvas and a new renderer for it (the renderer is bound to its
// surface), and the textures are uploaded again.
class SoftwareWindowDisplay final : public Display {
public:
    SoftwareWindowDisplay(SDL_Window* window, float windowScale) : window_(window) { windowScale_ = windowScale; }
    ~SoftwareWindowDisplay() override {
        if (renderer_) {
            Texture::ReleaseAllFor(renderer_);
            SDL_DestroyRenderer(renderer_);
        }
        if (canvas_) SDL_FreeSurface(canvas_);
        if (!window_) return;
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Goes without the window, which the caller keeps.
    void LetGoOfWindow() { window_ = nullptr; }
    // Makes the first canvas and renderer; false when they cannot be made.
    bool Fit() {
        float density = 1.0f;
        int width = 0, height = 0;
        if (!WantedCanvas(window_, density, width, height)) return renderer_ != nullptr;
        if (renderer_ && width == canvasWidth_ && height == canvasHeight_) {
            density_ = density;
            return true;
        }
        // ARGB8888: the software blitters' fast paths, and the engine's own blend.
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
        if (!renderer) {
            Log::Warning(std::string("cannot make the window's canvas: ") + SDL_GetError());
            if (canvas) SDL_FreeSurface(canvas);
            return renderer_ != nullptr;
        }
        SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
        if (renderer_) {
            Texture::ReleaseAllFor(renderer_);
            SDL_DestroyRenderer(renderer_);
            ++generation_;
        }
        if (canvas_) SDL_FreeSurface(canvas_);
        canvas_ = canvas;
        renderer_ = renderer;
        SetDensity(density);
        return true;
    }
    bool IsWindow() const override { return true; }
    SDL_Window* Window() const override { return window_; }
    SDL_Surface* Canvas() const override { return canvas_; }
    LetterboxMapping CurrentLetterbox() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return LetterboxMapping::ForWindow(w, h);
    }
    void BeginFrame() override { Fit(); }
    void Present() override {
        SDL_RenderFlush(renderer_);
        SDL_Surface* shown = SDL_GetWindowSurface(window_);
        if (!shown) {
            if (!warned_) Log::Warning(std::string("cannot draw on the window: ") + SDL_GetError());
            warned_ = true;
            return;
        }
        // The canvas is the picture's size; only a window resized since this frame
        // was drawn needs a stretch, until the next frame.
        int width = 0, height = 0;
        CanvasSizeFor(WindowDensity(shown->w, shown->h), width, height);
        const bool fits = width == canvasWidth_ && height == canvasHeight_;
        SDL_Rect picture = PicturePlace(shown->w, shown->h, width, height);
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
        if (fits)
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
    SDL_Surface* canvas_ = nullptr;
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

std::unique_ptr<Display> OpenGpuDisplay(SDL_Window* window, float windowScale) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        return nullptr;
    }
    auto display = std::make_unique<WindowDisplay>(window, renderer, windowScale);
    if (display->Fit()) return display;
    // The window stays with the caller, which tries the software renderer on it.
    display->LetGoOfWindow();
    return nullptr;
}

std::unique_ptr<Display> OpenSoftwareDisplay(SDL_Window* window, float windowScale) {
    // Else SDL may back the window's surface with an OpenGL texture, through the very
    // software OpenGL this renderer is here to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto display = std::make_unique<SoftwareWindowDisplay>(window, windowScale);
    if (display->Fit()) return display;
    display->LetGoOfWindow();
    return nullptr;
}

// The window's size in window pixels: the logical screen at the desktop's scale
// (or --scale's) where the window system does not scale windows itself, kept on the
// primary display's usable area.
glm::ivec2 ScaledWindowSize(float scale) {
    glm::vec2 size = glm::vec2(Screen::kWidth, Screen::kHeight) * scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        size *= std::min(1.0f, std::min(usable.w / size.x, usable.h / size.y));
    return {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

// Whether the window system scales windows itself (Wayland's scale, a Retina
// screen: a window's pixels then outnumber its window pixels), or has no desktop to
// ask (SDL's offscreen video): then the desktop's scale is not the program's to apply.
bool ScalesItself(SDL_Window* window) {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "wayland" || driver == "cocoa" || driver == "offscreen" || driver == "dummy") return true;
    int w = 0, h = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
    return pixelsW > w;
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
    // Where the window system scales the window, its pixels are already the
    // display's; elsewhere the window is made larger by the desktop's own scale.
    const float windowScale = ChosenDisplayScale().value_or(ScalesItself(window) ? 1.0f : DetectDesktopScale());
    if (windowScale != 1.0f) {
        const glm::ivec2 size = ScaledWindowSize(windowScale);
        SDL_SetWindowSize(window, size.x, size.y);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    std::unique_ptr<Display> display = software ? nullptr : OpenGpuDisplay(window, windowScale);
    if (!display) display = OpenSoftwareDisplay(window, windowScale);
    if (!display) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    LogRenderer(display->Renderer(), software, choice);
    return display;
}

}  // namespace engine
