#include "app/HeadlessRunner.h"

#include "app/GameApp.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderModule.h"

namespace app {

int RunHeadless(GameApp& app) {
    engine::Engine& engine = app.Engine();
    const double frameTime = 1.0 / app.Options().fps;
    // The scene asked for at boot loads at the end of frame 0, before the counted frames.
    engine.Scenes().ProcessPending();
    const int frames = app.FramesToRun();
    engine::HttpModule* http = engine.GetModule<engine::HttpModule>();
    // A run that cannot do what it was asked stops on the frame that found out.
    for (int i = 0; i < frames && !engine.QuitRequested() && !app.Failure().Failed(); ++i) {
        // An answer must land on the same frame in every run, whatever the network's pace.
        if (http) http->WaitForOutstanding();
        engine.Step(app.NextFrameTime(frameTime));
    }
    int status = app.Failure().Failed() ? 1 : 0;
    const std::string& screenshot = app.Options().screenshotFile;
    if (!screenshot.empty() && !engine::RenderModule::Get().Screenshot(screenshot)) status = 1;
    if (!app.Options().reportFile.empty() && !app.GetReport().Write(engine, app.Options().reportFile)) status = 1;
    return status;
}

}  // namespace app
