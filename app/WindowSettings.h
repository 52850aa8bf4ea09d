#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

union SDL_Event;
struct SDL_Window;

namespace app {

// Keeps the window as the player's display settings say (fullscreen, or windowed at
// the chosen size) and the settings as the player leaves the window: applied at start
// (at the remembered place, or centred on the primary display when that place is on
// no display now), again whenever the settings change (the settings screen, F11), and
// the size and place the player drags the window to are stored as they change and at
// exit. The settings stay the one source of truth for the dialog, F11 and the window.
class WindowSettings {
public:
    // `desktopScale`: the display's, for the size of a window that has none stored.
    explicit WindowSettings(float desktopScale = 1.0f) : desktopScale_(desktopScale) {}
    void Follow(SDL_Window* window);
    // Window moves and resizes; other events are ignored.
    void Note(const SDL_Event& event, SDL_Window* window);
    // Stores the windowed size and place as they are now.
    void Remember(SDL_Window* window);

private:
    struct Applied {
        bool fullscreen = false;
        glm::ivec2 size{0};
        bool operator==(const Applied&) const = default;
    };
    void Place(SDL_Window* window, glm::ivec2 size);
    // The settings as stored; read again only after a preference was written (they
    // are asked every frame, and each read is a query of the preference file).
    bool StoredFullscreen();
    glm::ivec2 StoredSize();
    void ReadStored();
    // The windowed size the settings ask for, on the display.
    glm::ivec2 Wanted();
    std::optional<Applied> applied_;
    float desktopScale_;
    std::optional<std::uint64_t> storedAt_;
    bool storedFullscreen_ = false;
    glm::ivec2 storedSize_{0};
};

}  // namespace app
