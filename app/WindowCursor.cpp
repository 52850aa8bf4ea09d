/*
 * Makes both cursors up front and switches between them when the wanted shape changes. Either may
 * be null if it could not be made. The object owns them, so it has to go before SDL's video system
 * shuts down.
 */
#include "app/WindowCursor.h"

#include <SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "engine/platform/Log.h"

namespace app {
namespace {

// Drawable pixels per window pixel: 2 on a double-density screen.
int DensityOf(SDL_Window* window) {
    int width = 0, drawable = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Without a renderer `drawable` stays 0 and the density is 1. Scales in between also count as
    // 1: 1200 pixels across an 800-wide window is short of 1600.
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(renderer, &drawable, &height);
    return width > 0 && drawable >= 2 * width ? 2 : 1;
}

SDL_Cursor* LoadSight(const std::filesystem::path& assetsDir, int density) {
    const int size = 32 * density;
    const std::filesystem::path file = assetsDir / "Resources" / "Cursor" / ("BowSight" + std::to_string(size) + ".png");
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    if (!picture) {
        engine::Log::Warning("no bow-sight cursor (" + file.string() + "): " + IMG_GetError());
        return nullptr;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(picture, picture->w / 2, picture->h / 2);
    if (!cursor) engine::Log::Warning(std::string("the bow-sight cursor cannot be made: ") + SDL_GetError());
    // SDL copies the pixels into the cursor, so the picture is freed whether or not that worked.
    SDL_FreeSurface(picture);
    return cursor;
}

}  // namespace

WindowCursor::WindowCursor(const std::filesystem::path& assetsDir, SDL_Window* window)
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)), sight_(LoadSight(assetsDir, DensityOf(window))) {}

WindowCursor::~WindowCursor() {
    // The default cursor goes back before ours are freed.
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (sight_) SDL_FreeCursor(sight_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

void WindowCursor::Show(engine::PointerShape shape) {
    if (shape == shown_) return;
    SDL_Cursor* cursor = shape == engine::PointerShape::Aim ? sight_ : arrow_;
    // The showing cursor stays, and shown_ with it, so shown_ keeps naming what is really on
    // screen.
    if (!cursor) return;
    SDL_SetCursor(cursor);
    shown_ = shape;
}

}  // namespace app
