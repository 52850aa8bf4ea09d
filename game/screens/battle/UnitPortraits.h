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
// round badge in the player's colours. A unit is drawn when it is first asked for,
// into its own cell of one texture of the display that is up, so a battle reads
// only the skeletons of the units its bar shows; a new display forgets them all,
// and a unit whose skin has changed since is drawn again. Nothing without a display.
class UnitPortraits {
public:
    static std::shared_ptr<engine::Sprite> For(const CharacterData& unit);
    // Forgets every portrait (the next request draws them again).
    static void Clear();
};

}  // namespace TarnGame
