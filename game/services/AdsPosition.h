#pragma once
#include <cstdint>

namespace TarnGame {

// The moment of play at which an interstitial is offered.
enum class AdsPosition : std::int32_t { GameStart = 0, GameMiddle = 1, GameEnd = 2 };

}  // namespace TarnGame
