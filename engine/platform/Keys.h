#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Keys are SDL keycodes (SDL_Keycode: 'z' for Z, SDLK_ESCAPE, SDLK_LEFT...), which
// name the key by the character it types rather than its place on the keyboard.
// Scripts and game code may name them instead, with SDL's key names, in any case:
// "Escape", "Z", "Space", "Left", "Return", "F1".
using KeyCode = std::int32_t;

// The device's back key: Escape on the desktop (a phone's back button arrives as it).
KeyCode BackKey();

// 0 when the name is no key's.
KeyCode KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

}  // namespace engine
