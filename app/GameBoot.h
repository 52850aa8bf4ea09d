#pragma once

namespace engine {
class Engine;
}

namespace app {

class RunFailure;
struct RunOptions;

// Boots the framework before any scene: with no scene asked for, the start scene
// runs while the framework loads; with --scene, the framework's SUCCESS applies
// --stage and --mode and then loads that scene. A stage the tables lack, or game
// data that start-up rejected, fails the run instead.
void BootGame(engine::Engine& engine, const RunOptions& options, RunFailure& failure);

}  // namespace app
