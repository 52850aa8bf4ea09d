#pragma once
#include <cstdint>

namespace TarnGame {

// The names of the values are the two music clip names the game requests.
enum class MusicType : std::int32_t { homebg = 0, fightbg = 1, Max = 2 };

}  // namespace TarnGame
