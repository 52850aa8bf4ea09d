#pragma once
#include <cstddef>

namespace engine {
class Image;
}

namespace TarnGame {

// The chapter buttons' looks, by their place in the interface sprite table.
struct MapSprites {
    static constexpr std::size_t kReached = 1;
    static constexpr std::size_t kLocked = 2;
    static constexpr std::size_t kSelected = 5;
    // The home screens' atlas, where the table's sprites for them are drawn.
    static constexpr const char* kAtlas = "Sprites/HomeScreens/";

    // Gives `image` the sprite at `entry`; a table too short or a sprite that is not
    // there is logged and leaves the image as it is.
    static void Apply(engine::Image& image, std::size_t entry);
};

}  // namespace TarnGame
