/*
 * Reads and writes the window's mode, size and position through the preference store. The one
 * value held in memory is the run's mode override, which hides the stored mode until SetFullscreen
 * drops it.
 */
#include "game/services/DisplaySettings.h"

#include "engine/platform/Preferences.h"

namespace TarnGame {

bool DisplaySettings::Fullscreen() {
    if (runMode_) return *runMode_;
    return engine::Preferences::GetInt(kFullscreenKey, 0) == 1;
}

void DisplaySettings::SetFullscreen(bool on) {
    // Without this reset an override would go on hiding the value stored below, and
    // ToggleFullscreen would compute the same mode on each press.
    runMode_.reset();
    engine::Preferences::SetInt(kFullscreenKey, on ? 1 : 0);
}

void DisplaySettings::OverrideFullscreen(std::optional<bool> on) { runMode_ = on; }

glm::ivec2 DisplaySettings::WindowSize(float desktopScale) {
    // The scaled default is clamped too: at scale 8, 10240 x 5760 becomes 7680 x 4320.
    const glm::ivec2 fallback = glm::clamp(glm::ivec2(glm::round(glm::vec2(kDefaultSize) * desktopScale)), kMinSize, kMaxSize);
    const glm::ivec2 size{engine::Preferences::GetInt(kWidthKey, fallback.x),
                          engine::Preferences::GetInt(kHeightKey, fallback.y)};
    // Both axes stand or fall together: a stored 1920 x 200 fails on height, so the fallback
    // replaces the width as well.
    const bool sane = size.x >= kMinSize.x && size.y >= kMinSize.y && size.x <= kMaxSize.x && size.y <= kMaxSize.y;
    return sane ? size : fallback;
}

void DisplaySettings::SetWindowSize(glm::ivec2 size) {
    engine::Preferences::SetInt(kWidthKey, size.x);
    engine::Preferences::SetInt(kHeightKey, size.y);
}

std::optional<glm::ivec2> DisplaySettings::WindowPosition() {
    if (!engine::Preferences::HasKey(kXKey) || !engine::Preferences::HasKey(kYKey)) return std::nullopt;
    return glm::ivec2{engine::Preferences::GetInt(kXKey), engine::Preferences::GetInt(kYKey)};
}

void DisplaySettings::SetWindowPosition(glm::ivec2 position) {
    engine::Preferences::SetInt(kXKey, position.x);
    engine::Preferences::SetInt(kYKey, position.y);
}

}  // namespace TarnGame
