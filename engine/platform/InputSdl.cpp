// The window backend of the input module: SDL events to input events.
#include <SDL2/SDL_events.h>

#include "engine/platform/Input.h"

namespace engine {
namespace {

// SDL numbers the middle button 2 and the right one 3; the game's numbering is 0
// left, 1 right, 2 middle.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void InputModule::HandleSdlEvent(const SDL_Event& event, const LetterboxMapping& mapping) {
    InputEvent input;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            input.kind = InputEvent::Kind::PointerMove;
            input.position = mapping.WindowToLogical({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            input.button = ButtonIndex(event.button.button);
            if (input.button < 0) return;
            input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
            input.position = mapping.WindowToLogical({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key's auto-repeat is not a new press.
            if (event.key.repeat) return;
            input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            input.key = static_cast<KeyCode>(event.key.keysym.sym);
            // A phone's back button is the back key, as Escape is.
            if (event.key.keysym.sym == SDLK_AC_BACK) input.key = BackKey();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.kind = InputEvent::Kind::Focus;
                break;
            }
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            // Releases made elsewhere never reach us, so nothing may stay held.
            input.kind = InputEvent::Kind::ReleaseAll;
            Queue(input);
            input.kind = InputEvent::Kind::Focus;
            input.focused = false;
            break;
        default:
            return;
    }
    Queue(input);
}

}  // namespace engine
