#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace TarnGame {

// How the desktop window is shown, kept in the preference store: the settings screen
// and the fullscreen key write it, and the window follows it at start and whenever it
// changes; the window writes back the size and place the player drags it to.
struct DisplaySettings {
    static constexpr const char* kFullscreenKey = "display_fullscreen";
    static constexpr const char* kWidthKey = "display_width";
    static constexpr const char* kHeightKey = "display_height";
    static constexpr const char* kXKey = "display_x";
    static constexpr const char* kYKey = "display_y";
    static constexpr glm::ivec2 kDefaultSize{1280, 720};
    // Sizes outside these bounds (a hand-edited store) fall back to the default.
    static constexpr glm::ivec2 kMinSize{640, 360};
    static constexpr glm::ivec2 kMaxSize{7680, 4320};

    // The stored mode, unless this run was started with --fullscreen or --windowed.
    static bool Fullscreen();
    // The player's choice: stored, and it ends the command line's say for the run.
    static void SetFullscreen(bool on);
    static void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
    // The command line's mode for this run, leaving the stored one as it is; nothing
    // goes back to the stored mode.
    static void OverrideFullscreen(std::optional<bool> on);
    // The windowed size in window pixels; until one is stored, the default size times
    // `desktopScale` (a desktop that leaves scaling to the program, at 2, opens 2560 x 1440).
    static glm::ivec2 WindowSize(float desktopScale = 1.0f);
    static void SetWindowSize(glm::ivec2 size);
    // Where the windowed window's top-left corner was last, in desktop pixels; nothing
    // before the window has been placed once.
    static std::optional<glm::ivec2> WindowPosition();
    static void SetWindowPosition(glm::ivec2 position);

private:
    static inline std::optional<bool> runMode_;
};

}  // namespace TarnGame
