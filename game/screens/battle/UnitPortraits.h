#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace TarnGame {

class CharacterData;

// Head-and-shoulders portraits of the player's units, drawn from their own
// skeletons (the skin of their current level, the first frame of their idle) on a
// round badge in the player's colours. All the units of the table are drawn at
// once, on the first request, into one texture of the display that is up; a new
// display, or a unit whose skin has changed since, draws them again. Nothing
// without a display.
class UnitPortraits {
public:
    static std::shared_ptr<engine::Sprite> For(const CharacterData& unit);
    // Forgets every portrait (the next request draws them again).
    static void Clear();
};

}  // namespace TarnGame
