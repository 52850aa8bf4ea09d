#pragma once

namespace app {

class GameApp;

// Runs the game in its window until it is closed or the game quits: SDL events go
// to the input module (mapped through the letterbox), frames are paced to the
// target frame rate and advanced by the real time that passed.
int RunWindow(GameApp& app);

}  // namespace app
