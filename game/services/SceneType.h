/*
 * Numbers the scene kinds and transition effects that key the scene tables.
 */
#pragma once
#include <cstdint>

namespace TarnGame {

enum class SceneType : std::int32_t { HOMESCENE = 0, FIGHTSCENE = 1, STARTSCENE = 2 };

enum class SceneTransitionType : std::int32_t { TILES = 0, PIXEL = 1, DOOR = 2, FADE = 3, Cross = 4 };

}  // namespace TarnGame
