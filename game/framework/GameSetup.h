#pragma once
#include "engine/platform/Platform.h"

namespace engine {
class Engine;
}

namespace TarnGame {

// Every component and data-asset type of the engine, the skeleton runtime and the
// game, by the names templates and data files use.
void RegisterGameComponents();

// The engine services the game runs on, in the order their parts of the frame
// need: input before the UI reads it, resources before anything loads, physics
// before the ragdolls that share its world. Headless engines get the offscreen
// canvas and the silent sound backend.
void InstallGameServices(engine::Engine& engine, const engine::PlatformOptions& platform = {});

}  // namespace TarnGame
