#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Letterbox.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Where the picture is drawn and shown. The game draws on the logical 1280 x 720
// screen; the canvas holds it at the display's density (Density() canvas pixels a
// logical pixel): in a window, the letterboxed picture's real size in the window's
// pixels, so nothing is stretched; offscreen, 1280 x 720 unless a scale was asked
// for. The window backend shows it letterboxed, the offscreen backend keeps it in
// memory. Both can read it back for screenshots, at the canvas's size.
class Display {
public:
    virtual ~Display() = default;

    float Density() const { return density_; }
    int CanvasWidth() const { return canvasWidth_; }
    int CanvasHeight() const { return canvasHeight_; }
    // The desktop's scale the window was sized by where the window system leaves
    // scaling to the program (X11); 1 where it scales windows itself, and offscreen.
    float WindowScale() const { return windowScale_; }
    // Counts the times the renderer was replaced (a software window resized): what
    // was made on the old one went with it.
    unsigned Generation() const { return generation_; }

    SDL_Renderer* Renderer() const { return renderer_; }
    // The software renderer's target when it is a surface in memory whose pixels the
    // engine may write between the renderer's own draws; null otherwise.
    virtual SDL_Surface* Canvas() const { return nullptr; }
    virtual bool IsWindow() const = 0;
    // Null for the offscreen backend.
    virtual SDL_Window* Window() const { return nullptr; }
    // How the picture sits in the window now (the offscreen canvas is its own 1280 x 720 "window").
    virtual LetterboxMapping CurrentLetterbox() const;
    // Window pixels (SDL's mouse coordinates) to logical pixels from the bottom-left.
    glm::vec2 WindowToLogical(glm::vec2 window) const { return CurrentLetterbox().WindowToLogical(window); }

    // Makes the canvas the drawing target, first fitting it to the window's size.
    virtual void BeginFrame() = 0;
    // Shows the canvas.
    virtual void Present() = 0;
    // The canvas as RGBA8 rows from the top.
    bool ReadPixels(std::vector<std::uint8_t>& rgba);
    // Writes the canvas to a PNG file (whole, through a temporary file); false with an error logged.
    bool SavePng(const std::filesystem::path& file);

    // The canvas's size for a density: the logical screen at that scale, in whole pixels.
    static void CanvasSizeFor(float density, int& width, int& height);

protected:
    // Makes the canvas the target again (for reading it back).
    virtual void BindCanvas() {}
    void SetDensity(float density);
    SDL_Renderer* renderer_ = nullptr;
    float density_ = 1.0f;
    int canvasWidth_ = 1280;
    int canvasHeight_ = 720;
    float windowScale_ = 1.0f;
    unsigned generation_ = 0;
};

// Which of SDL's renderers a window draws with. Auto takes the GPU's, with vsync,
// unless the only OpenGL is a software rasterizer: then SDL's software renderer,
// which draws the same picture on one core.
enum class WindowRenderer { Auto, Gpu, Software };
// For the windows opened from now on (the --renderer option).
void ChooseWindowRenderer(WindowRenderer choice);
// Whether an OpenGL GL_RENDERER string names a software rasterizer (llvmpipe, softpipe, swrast).
bool IsSoftwareGlRenderer(std::string_view glRenderer);

// The scale asked for on the command line (--scale): the offscreen canvas's density,
// and the window's size over the logical screen in place of the desktop's own scale.
// Nothing: 1 offscreen, the desktop's in a window.
void ChooseDisplayScale(std::optional<float> scale);
std::optional<float> ChosenDisplayScale();

// An SDL window (the logical screen at the desktop's scale, resizable) with the chosen
// renderer, falling back to the software renderer; null with a warning when no window
// can be opened. Logs the renderer it took and why.
std::unique_ptr<Display> CreateWindowDisplay(const std::string& title);
// The SDL software renderer drawing into a surface in memory at `density`; needs no video device.
std::unique_ptr<Display> CreateOffscreenDisplay(float density = 1.0f);

}  // namespace engine
