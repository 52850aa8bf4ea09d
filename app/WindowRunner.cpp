/*
 * Drives the game in a window. Each turn of the loop drains SDL's events, applies changed window
 * settings, steps the engine by the time since the previous turn, sets the cursor and sleeps until
 * the next beat. Afterwards the window's place is stored, the frame rate logged and a requested
 * screenshot taken. The result is the exit code: 1 when there is no window or the run has failed.
 */
#include "app/WindowRunner.h"

#include <SDL.h>

#include "app/FrameBeat.h"
#include "app/GameApp.h"
#include "app/WindowCursor.h"
#include "app/WindowSettings.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderModule.h"
#include "game/services/AudioManager.h"

namespace app {
namespace {

// A minimised window is the desktop's "application in the background": the music rests.
void ForwardSuspension(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    TarnGame::AudioManager* audio = TarnGame::AudioManager::Instance();
    if (!audio) return;
    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) audio->OnApplicationPause(true);
    if (event.window.event == SDL_WINDOWEVENT_RESTORED) audio->OnApplicationPause(false);
}

// Hands the frame's SDL events to the input module; false when the window closes.
bool PumpEvents(engine::InputModule* input, const engine::Display& display, WindowSettings& windowSettings) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        ForwardSuspension(event);
        windowSettings.Note(event, display.Window());
        // The music and the window settings have had the event by now, so they work without an
        // input module too.
        if (!input) continue;
        int width = 0, height = 0;
        // Asked for each event, because a resize earlier in the same batch changes the mapping.
        SDL_GetWindowSize(display.Window(), &width, &height);
        input->HandleSdlEvent(event, engine::LetterboxMapping::ForWindow(width, height));
    }
    return true;
}

}  // namespace

int RunWindow(GameApp& app) {
    engine::Engine& engine = app.Engine();
    engine::RenderModule* render = engine::RenderModule::TryGet();
    if (!render || !render->GetDisplay().IsWindow()) {
        engine::Log::Error("no window could be opened; run with --headless for a run without a display");
        return 1;
    }
    engine::InputModule* input = engine.GetModule<engine::InputModule>();
    if (input) input->StartControllers();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency](Uint64 count) { return static_cast<double>(count) / frequency; };
    Uint64 last = SDL_GetPerformanceCounter();
    FrameBeat beat(seconds(last));
    const Uint64 start = last;
    int frames = 0;
    WindowSettings windowSettings(render->GetDisplay().WindowScale());
    WindowCursor cursor(engine.Config().assetsDir, render->GetDisplay().Window());
    while (!engine.QuitRequested() && PumpEvents(input, render->GetDisplay(), windowSettings)) {
        // The first call applies the stored size and place, and until then Note records nothing.
        // Later calls act only when the wanted settings differ from those applied.
        windowSettings.Follow(render->GetDisplay().Window());
        // Taken before the step and kept as `last`, so the time spent in the step and in the sleep
        // counts towards the next frame.
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.Step(app.NextFrameTime(seconds(now - last)));
        if (input) cursor.Show(input->WantedPointerShape());
        ++frames;
        last = now;
        const int fps = engine.Timing().TargetFrameRate() > 0 ? engine.Timing().TargetFrameRate() : 45;
        const double wait = beat.Next(seconds(now), seconds(SDL_GetPerformanceCounter()), fps);
        // SDL_Delay takes whole milliseconds and the cast rounds down: 0.0225 s sleeps for 22.
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    windowSettings.Remember(render->GetDisplay().Window());
    const double ran = seconds(SDL_GetPerformanceCounter() - start);
    // Guards the division in the message. Adding 0.5 there rounds to the nearest whole rate: 1349
    // frames in 30 s is 44.97, logged as 45.
    if (ran > 0.0)
        engine::Log::Info("window: " + std::to_string(frames) + " frames in " + std::to_string(ran).substr(0, 5) + " s (" +
                          std::to_string(static_cast<int>(frames / ran + 0.5)) + " a second; the beat started again " +
                          std::to_string(beat.Restarts()) + " times, after frames more than " +
                          std::to_string(FrameBeat::kCatchUpBeats) + " beats late)");
    if (!app.Options().screenshotFile.empty()) render->Screenshot(app.Options().screenshotFile);
    return app.Failure().Failed() ? 1 : 0;
}

}  // namespace app
