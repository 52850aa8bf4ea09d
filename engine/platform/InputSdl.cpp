// The window backend of the input module: SDL events to input events.
#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "engine/platform/Input.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// SDL numbers the middle button 2 and the right one 3; the game's numbering is 0
// left, 1 right, 2 middle.
int ButtonIndex(Uint8 sdlButton) {
    // Buttons beyond these three give -1, which HandleSdlEvent takes as a sign to drop the event.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// HandleSdlPad copies SDL's button and axis numbers into InputEvent::button unconverted, so
// PadButton and PadAxis must be numbered as SDL numbers its own. These lines stop the build if the
// last values drift apart.
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(kPadButtons == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);
static_assert(static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// SDL reads sticks -32768 (left, up) to 32767 and triggers 0 to 32767.
float AxisValue(Uint8 axis, Sint16 raw) {
    // The negative side is one step longer than the positive: -32768 / 32767 is just below -1, and
    // the clamp brings it back to -1.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's vertical axes grow downwards, the game's upwards. A stick pushed fully up reads
    // -32768, becomes -1 and leaves here as 1. Triggers and horizontal axes keep their sign.
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -value : value;
}

}  // namespace

// May be called again at no cost once it has succeeded. After a failure the flag stays false, so a
// later call tries anew and the destructor doesn't shut down a subsystem that was never started.
bool InputModule::StartControllers() {
    if (controllersStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no game controller support: ") + SDL_GetError());
        return false;
    }
    controllersStarted_ = true;
    return true;
}

// The pads are closed before the subsystem they belong to is shut down. SDL counts the starts of a
// subsystem, so the one quit here answers the one successful start in StartControllers.
InputModule::~InputModule() {
    for (const auto& [id, handle] : sdlPads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(handle));
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A plugged-in pad is opened (SDL reports it by device index) and known from then
// on by its instance id, which its other events carry.
bool InputModule::HandleSdlPad(const SDL_Event& event, InputEvent& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, good only for opening the pad; in the
            // removal event below the same field holds the instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning(std::string("a game controller was plugged in but can't be opened: ") + SDL_GetError());
                return false;
            }
            input.pad = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
            // SDL can announce a pad that is already open. It gets one entry in sdlPads_ and one
            // PadAdded, however often it is announced.
            const bool known = std::any_of(sdlPads_.begin(), sdlPads_.end(), [&](const auto& p) { return p.first == input.pad; });
            if (known) {
                SDL_GameControllerClose(controller);  // opened twice: SDL counts references
                return false;
            }
            sdlPads_.emplace_back(input.pad, controller);
            const char* name = SDL_GameControllerName(controller);
            Log::Info(std::string("game controller plugged in: ") + (name ? name : "unnamed"));
            input.kind = InputEvent::Kind::PadAdded;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            input.pad = static_cast<int>(event.cdevice.which);
            const auto it = std::find_if(sdlPads_.begin(), sdlPads_.end(), [&](const auto& p) { return p.first == input.pad; });
            // A pad that couldn't be opened was never announced to the game, so its removal isn't
            // either.
            if (it == sdlPads_.end()) return false;
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            sdlPads_.erase(it);
            Log::Info("game controller unplugged");
            input.kind = InputEvent::Kind::PadRemoved;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL also knows buttons past the d-pad, such as paddles and a touchpad; they have no
            // PadButton and are dropped.
            if (event.cbutton.button >= kPadButtons) return false;
            input.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::PadButtonUp;
            input.pad = static_cast<int>(event.cbutton.which);
            input.button = event.cbutton.button;
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis >= kPadAxes) return false;
            input.kind = InputEvent::Kind::PadAxisMove;
            input.pad = static_cast<int>(event.caxis.which);
            input.button = event.caxis.axis;
            input.value = AxisValue(event.caxis.axis, event.caxis.value);
            return true;
        default:
            return false;
    }
}

// Translates one SDL event and queues the result; events with no meaning for the game return early
// and queue nothing. `mapping` has to describe the window as it is now, or pointer positions land
// in the wrong place.
void InputModule::HandleSdlEvent(const SDL_Event& event, const LetterboxMapping& mapping) {
    // While this is set, nothing from SDL reaches the queue, pads plugged in or out included.
    if (muted_) return;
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
                // `focused` is already true by default, so the kind is enough here.
                input.kind = InputEvent::Kind::Focus;
                break;
            }
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            // Releases made elsewhere never reach us, so nothing may stay held.
            input.kind = InputEvent::Kind::ReleaseAll;
            // Losing the focus makes two events. ReleaseAll is queued here, ahead of the Focus
            // event that the shared call at the end queues, so held input is let go before the
            // game hears of the loss.
            Queue(input);
            input.kind = InputEvent::Kind::Focus;
            input.focused = false;
            break;
        default:
            // HandleSdlPad fills `input` when it returns true; false means that there is nothing
            // to queue.
            if (!HandleSdlPad(event, input)) return;
            break;
    }
    Queue(input);
}

}  // namespace engine
