#include "app/HeadlessRunner.h"

#include "app/GameApp.h"
#include "engine/platform/Log.h"

namespace app {

int RunHeadless(GameApp& app) {
    engine::Engine& engine = app.Engine();
    const double frameTime = 1.0 / app.Options().fps;
    // The scene asked for at boot loads at the end of frame 0, before the counted frames.
    engine.Scenes().ProcessPending();
    const int frames = app.FramesToRun();
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Step(frameTime);
    int status = 0;
    if (!app.Options().reportFile.empty() && !app.GetReport().Write(engine, app.Options().reportFile)) status = 1;
    return status;
}

}  // namespace app
