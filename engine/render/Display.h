#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Letterbox.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Where the picture is drawn and shown. Drawing always goes to a logical 1280 x 720
// canvas; the window backend shows it letterboxed, the offscreen backend keeps it
// in memory. Both can read it back for screenshots.
class Display {
public:
    virtual ~Display() = default;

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

    // Makes the canvas the drawing target.
    virtual void BeginFrame() = 0;
    // Shows the canvas.
    virtual void Present() = 0;
    // The canvas as RGBA8 rows from the top.
    bool ReadPixels(std::vector<std::uint8_t>& rgba);
    // Writes the canvas to a PNG file (whole, through a temporary file); false with an error logged.
    bool SavePng(const std::filesystem::path& file);

protected:
    // Makes the canvas the target again (for reading it back).
    virtual void BindCanvas() {}
    SDL_Renderer* renderer_ = nullptr;
};

// Which of SDL's renderers a window draws with. Auto takes the GPU's, with vsync,
// unless the only OpenGL is a software rasterizer: then SDL's software renderer,
// which draws the same picture on one core.
enum class WindowRenderer { Auto, Gpu, Software };
// For the windows opened from now on (the --renderer option).
void ChooseWindowRenderer(WindowRenderer choice);
// Whether an OpenGL GL_RENDERER string names a software rasterizer (llvmpipe, softpipe, swrast).
bool IsSoftwareGlRenderer(std::string_view glRenderer);

// An SDL window (1280 x 720, resizable) with the chosen renderer, falling back to the
// software renderer; null with a warning when no window can be opened. Logs the
// renderer it took and why.
std::unique_ptr<Display> CreateWindowDisplay(const std::string& title);
// The SDL software renderer drawing into a surface in memory; needs no video device.
std::unique_ptr<Display> CreateOffscreenDisplay();

}  // namespace engine
