#pragma once

namespace engine {
class Engine;
}

namespace app {

struct RunOptions;

// Boots the framework before any scene: with no scene asked for, the start scene
// runs while the framework loads; with --scene, the framework's SUCCESS applies
// --stage and --mode and then loads that scene.
void BootGame(engine::Engine& engine, const RunOptions& options);

}  // namespace app
