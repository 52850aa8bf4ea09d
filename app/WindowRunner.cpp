#include "app/WindowRunner.h"

#include <SDL.h>

#include "app/GameApp.h"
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
bool PumpEvents(engine::InputModule* input, const engine::Display& display) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        ForwardSuspension(event);
        if (!input) continue;
        int width = 0, height = 0;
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
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    WindowSettings windowSettings;
    while (!engine.QuitRequested() && PumpEvents(input, render->GetDisplay())) {
        windowSettings.Follow(render->GetDisplay().Window());
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.Step(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        const int fps = engine.Timing().TargetFrameRate() > 0 ? engine.Timing().TargetFrameRate() : 45;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        const double wait = 1.0 / fps - spent;
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    if (!app.Options().screenshotFile.empty()) render->Screenshot(app.Options().screenshotFile);
    return app.Failure().Failed() ? 1 : 0;
}

}  // namespace app
