#pragma once
#include <glm/vec2.hpp>

#include "engine/platform/Gamepad.h"
#include "engine/platform/Keys.h"

namespace engine {

// One change of input, as either backend reports it. Events wait in the input
// module's queue until the next PreUpdate applies them.
struct InputEvent {
    enum class Kind {
        PointerMove,  // the pointer is at `position`
        ButtonDown,   // mouse `button` (0 left, 1 right, 2 middle) pressed at `position`
        ButtonUp,     // mouse `button` released at `position`
        KeyDown,
        KeyUp,
        ReleaseAll,   // the window lost the focus: nothing stays held
        PadAdded,     // game controller `pad` was plugged in (or found at start)
        PadRemoved,   // game controller `pad` was unplugged
        PadButtonDown,  // `button` (a PadButton) of controller `pad` pressed
        PadButtonUp,
        PadAxisMove,  // axis `button` (a PadAxis) of controller `pad` now reads `value`
        Focus,        // the window gained (`focused`) or lost the keyboard focus
    };
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f, 0.0f};  // logical pixels, for the pointer kinds
    int button = 0;  // a mouse button, a PadButton or a PadAxis, by kind
    KeyCode key = 0;
    int pad = 0;         // the controller's id (SDL's instance id, or the script's number)
    float value = 0.0f;  // an axis: -1 to 1 for sticks (up and right positive), 0 to 1 for triggers
    bool focused = true;
};

}  // namespace engine
