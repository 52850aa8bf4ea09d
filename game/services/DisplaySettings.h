#pragma once
#include <glm/glm.hpp>

namespace TarnGame {

// How the desktop window is shown, kept in the preference store: the settings screen
// writes it and the window follows it at start and whenever it changes.
struct DisplaySettings {
    static constexpr const char* kFullscreenKey = "display_fullscreen";
    static constexpr const char* kWidthKey = "display_width";
    static constexpr const char* kHeightKey = "display_height";
    static constexpr glm::ivec2 kDefaultSize{1280, 720};
    // Sizes outside these bounds (a hand-edited store) fall back to the default.
    static constexpr glm::ivec2 kMinSize{640, 360};
    static constexpr glm::ivec2 kMaxSize{7680, 4320};

    static bool Fullscreen();
    static void SetFullscreen(bool on);
    // The windowed size in window pixels.
    static glm::ivec2 WindowSize();
    static void SetWindowSize(glm::ivec2 size);
};

}  // namespace TarnGame
