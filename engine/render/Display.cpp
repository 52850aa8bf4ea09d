/*
 * Sizes the canvas from a density, reads it back, saves it as a PNG, and keeps the process-wide
 * choice of scale. SavePng takes its pixels from ReadPixels, which has the backend bind the canvas
 * first so that the read comes from there.
 */
#include "engine/render/Display.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/platform/Log.h"
#include "engine/render/Screen.h"

namespace engine {

LetterboxMapping Display::CurrentLetterbox() const { return LetterboxMapping::ForWindow(Screen::kWidth, Screen::kHeight); }

void Display::CanvasSizeFor(float density, int& width, int& height) {
    // Rounded to the nearest pixel and held at 1 or more: density 1.5 turns 1280 x 720 into 1920 x
    // 1080, and 0 gives 1 x 1.
    width = std::max(1, static_cast<int>(std::lround(Screen::kWidth * density)));
    height = std::max(1, static_cast<int>(std::lround(Screen::kHeight * density)));
}

void Display::SetDensity(float density) {
    density_ = density;
    CanvasSizeFor(density, canvasWidth_, canvasHeight_);
}

bool Display::ReadPixels(std::vector<std::uint8_t>& rgba) {
    if (!renderer_) return false;
    BindCanvas();
    rgba.resize(static_cast<std::size_t>(canvasWidth_) * canvasHeight_ * 4);
    const SDL_Rect whole{0, 0, canvasWidth_, canvasHeight_};
    if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, rgba.data(), canvasWidth_ * 4) != 0) {
        Log::Error(std::string("cannot read the picture back: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Display::SavePng(const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba)) return false;
    // The surface borrows rgba's memory instead of copying it, so the vector has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), canvasWidth_, canvasHeight_, 32,
                                                              canvasWidth_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("cannot make the screenshot: ") + SDL_GetError());
        return false;
    }
    // Written beside the target and renamed, so a failed write never leaves half a file.
    std::filesystem::path temporary = file;
    temporary += ".part";
    const bool written = IMG_SavePNG(surface, temporary.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code error;
    if (written) std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        // Logged before the removal below, which reuses `error` and would overwrite the reason the
        // rename failed.
        Log::Error("cannot write the screenshot " + file.string() + ": " + (written ? error.message() : IMG_GetError()));
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

namespace {

// Starts empty, meaning that no scale was asked for; the setter and the getter share this one
// static.
std::optional<float>& ChosenScale() {
    static std::optional<float> scale;
    return scale;
}

}  // namespace

void ChooseDisplayScale(std::optional<float> scale) { ChosenScale() = scale; }
std::optional<float> ChosenDisplayScale() { return ChosenScale(); }

}  // namespace engine
