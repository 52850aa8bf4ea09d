#include "game/services/DisplaySettings.h"

#include "engine/platform/Preferences.h"

namespace TarnGame {

bool DisplaySettings::Fullscreen() { return engine::Preferences::GetInt(kFullscreenKey, 0) == 1; }

void DisplaySettings::SetFullscreen(bool on) { engine::Preferences::SetInt(kFullscreenKey, on ? 1 : 0); }

glm::ivec2 DisplaySettings::WindowSize() {
    const glm::ivec2 size{engine::Preferences::GetInt(kWidthKey, kDefaultSize.x),
                          engine::Preferences::GetInt(kHeightKey, kDefaultSize.y)};
    const bool sane = size.x >= kMinSize.x && size.y >= kMinSize.y && size.x <= kMaxSize.x && size.y <= kMaxSize.y;
    return sane ? size : kDefaultSize;
}

void DisplaySettings::SetWindowSize(glm::ivec2 size) {
    engine::Preferences::SetInt(kWidthKey, size.x);
    engine::Preferences::SetInt(kHeightKey, size.y);
}

}  // namespace TarnGame
