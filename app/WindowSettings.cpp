#include "app/WindowSettings.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/WindowPlacement.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/services/DisplaySettings.h"

namespace app {
namespace {

using TarnGame::DisplaySettings;

std::vector<DesktopRect> Displays() {
    std::vector<DesktopRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 && SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

// A default size made larger by the desktop's scale may be more than the display
// holds: it shrinks to fit, keeping its shape.
glm::ivec2 FitOnPrimaryDisplay(glm::ivec2 size) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    const float fit = std::min(1.0f, std::min(static_cast<float>(usable.w) / size.x, static_cast<float>(usable.h) / size.y));
    if (fit >= 1.0f) return size;
    return glm::max(glm::ivec2(glm::vec2(size) * fit), DisplaySettings::kMinSize);
}

// Only a plain window's geometry is the player's: fullscreen and maximised are the desktop's.
bool Windowed(SDL_Window* window) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    return !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED));
}

}  // namespace

void WindowSettings::ReadStored() {
    if (storedAt_ == engine::Preferences::Writes()) return;
    storedAt_ = engine::Preferences::Writes();
    storedFullscreen_ = DisplaySettings::Fullscreen();
    storedSize_ = DisplaySettings::WindowSize(desktopScale_);
}

bool WindowSettings::StoredFullscreen() {
    ReadStored();
    return storedFullscreen_;
}

glm::ivec2 WindowSettings::StoredSize() {
    ReadStored();
    return storedSize_;
}

glm::ivec2 WindowSettings::Wanted() {
    const glm::ivec2 size = StoredSize();
    return desktopScale_ > 1.0f ? FitOnPrimaryDisplay(size) : size;
}

void WindowSettings::Follow(SDL_Window* window) {
    if (!window) return;
    const Applied wanted{StoredFullscreen(), Wanted()};
    if (applied_ && *applied_ == wanted) return;
    const bool first = !applied_;
    applied_ = wanted;
    if (first) {
        // Smaller sizes would fall back to the default at the next start.
        SDL_SetWindowMinimumSize(window, DisplaySettings::kMinSize.x, DisplaySettings::kMinSize.y);
        Place(window, wanted.size);
    }
    if (SDL_SetWindowFullscreen(window, wanted.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::Log::Warning(std::string("the window could not change to or from fullscreen: ") + SDL_GetError());
    if (wanted.fullscreen || first) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width == wanted.size.x && height == wanted.size.y) return;
    SDL_SetWindowSize(window, wanted.size.x, wanted.size.y);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The windowed size and place, before any fullscreen: leaving fullscreen comes back to them.
void WindowSettings::Place(SDL_Window* window, glm::ivec2 size) {
    SDL_SetWindowSize(window, size.x, size.y);
    const std::optional<glm::ivec2> stored = DisplaySettings::WindowPosition();
    if (stored && ReachableOnDisplays({stored->x, stored->y, size.x, size.y}, Displays())) {
        SDL_SetWindowPosition(window, stored->x, stored->y);
        return;
    }
    if (stored) engine::Log::Info("the window's remembered place is on no display now; it opens centred");
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0));
}

void WindowSettings::Note(const SDL_Event& event, SDL_Window* window) {
    if (event.type != SDL_WINDOWEVENT || !window || event.window.windowID != SDL_GetWindowID(window)) return;
    if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Remember(window);
}

void WindowSettings::Remember(SDL_Window* window) {
    // Before the settings are applied the window is still at its opening size and place.
    if (!window || !applied_ || applied_->fullscreen || !Windowed(window)) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    if (DisplaySettings::WindowPosition() != glm::ivec2(x, y)) DisplaySettings::SetWindowPosition({x, y});
    const glm::ivec2 size{width, height};
    if (size == DisplaySettings::WindowSize(desktopScale_)) return;
    DisplaySettings::SetWindowSize(size);
    // The player's own size is applied already: the window need not follow it again.
    applied_->size = Wanted();
}

}  // namespace app
