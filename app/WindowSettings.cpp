#include "app/WindowSettings.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"
#include "game/services/DisplaySettings.h"

namespace app {

void WindowSettings::Follow(SDL_Window* window) {
    if (!window) return;
    const Applied wanted{TarnGame::DisplaySettings::Fullscreen(), TarnGame::DisplaySettings::WindowSize()};
    if (applied_ && *applied_ == wanted) return;
    const bool first = !applied_;
    applied_ = wanted;
    if (SDL_SetWindowFullscreen(window, wanted.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::Log::Warning(std::string("the window could not change to or from fullscreen: ") + SDL_GetError());
    if (wanted.fullscreen) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width == wanted.size.x && height == wanted.size.y) return;
    SDL_SetWindowSize(window, wanted.size.x, wanted.size.y);
    if (!first) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace app
