#pragma once
#include <glm/vec2.hpp>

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
        Focus,        // the window gained (`focused`) or lost the keyboard focus
    };
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f, 0.0f};  // logical pixels, for the pointer kinds
    int button = 0;
    KeyCode key = 0;
    bool focused = true;
};

}  // namespace engine
