#pragma once
#include "engine/core/Event.h"

namespace engine {
class Engine;
}

namespace app {

class RunFailure;
struct RunOptions;

// Boots the game: with no scene asked for, the start scene creates the framework
// and shows its loading; with --scene, the boot creates it, and its SUCCESS applies
// --stage and --mode and then loads that scene. A stage the tables lack, or game
// data that start-up rejected, fails the run instead. Gives back the listener it
// keeps on framework creation, which the caller removes when the run ends.
engine::ListenerId BootGame(engine::Engine& engine, const RunOptions& options, RunFailure& failure);

}  // namespace app
