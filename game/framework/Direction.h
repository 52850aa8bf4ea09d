#pragma once
#include <cstdint>

namespace TarnGame {

// Characters face Left or Right; effects and backgrounds use all four compass values.
enum class Direction : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, FaceOpponentBase = 5 };

enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

}  // namespace TarnGame
