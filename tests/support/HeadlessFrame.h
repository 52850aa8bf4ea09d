#pragma once

namespace testsupport {

// One headless frame of game time at the game's 45 frames a second.
inline constexpr double kFrame = 1.0 / 45.0;

}  // namespace testsupport
