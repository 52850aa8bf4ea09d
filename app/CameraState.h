#pragma once
#include <nlohmann/json.hpp>

namespace app {

// The battle camera at the end of the run: its mode (by name), the camera's world
// position and orthographic size, and whether its following is paused; null when
// the scene has no battle camera.
nlohmann::json CameraState();

}  // namespace app
