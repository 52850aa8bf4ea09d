#pragma once

namespace engine {

// The application as a whole, for game code: whether it runs without a window,
// and asking it to quit. The state is the running engine's.
class Application {
public:
    // True for the headless runner (tests, automation), false with a window.
    static bool IsHeadless();
    // The runner stops after the frame in progress.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
