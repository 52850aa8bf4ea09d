#pragma once

namespace app {

class GameApp;

// Steps exactly 1/fps of game time per frame for the requested frames, then
// writes the screenshot and the report. Returns the exit status.
int RunHeadless(GameApp& app);

}  // namespace app
