#pragma once
#include <cstdint>

namespace TarnGame {

// What the battle camera does each frame.
enum class CameraMode : std::int32_t {
    None = 0,
    FollowTarget_Point = 1,
    FollowTarget_Area = 2,
    Shake = 3,
    Zoom = 4,
    ZoomScene = 5,
};

}  // namespace TarnGame
