#pragma once
#include <optional>

#include <glm/glm.hpp>

struct SDL_Window;

namespace app {

// Keeps the window as the player's display settings say (fullscreen, or windowed at
// the chosen size): applied at start, and again whenever the settings change. A size
// the player drags the window to is left alone until the settings change again.
class WindowSettings {
public:
    void Follow(SDL_Window* window);

private:
    struct Applied {
        bool fullscreen = false;
        glm::ivec2 size{0};
        bool operator==(const Applied&) const = default;
    };
    std::optional<Applied> applied_;
};

}  // namespace app
