#include "engine/platform/Keys.h"

#include <SDL2/SDL_keyboard.h>

namespace engine {

KeyCode BackKey() { return static_cast<KeyCode>(SDLK_ESCAPE); }

// SDL's name tables are static: these work before (and without) SDL_Init.
KeyCode KeyFromName(std::string_view name) {
    if (name.empty()) return 0;
    return static_cast<KeyCode>(SDL_GetKeyFromName(std::string(name).c_str()));
}

std::string KeyName(KeyCode key) { return SDL_GetKeyName(static_cast<SDL_Keycode>(key)); }

}  // namespace engine
