#pragma once

// One frame of game time in a headless run, which steps at 45 frames a second.
inline constexpr double kFrame = 1.0 / 45.0;
