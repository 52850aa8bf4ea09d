#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Keys.h"

namespace engine {

// One step of an input script: when it happens, and what.
//
// When: {"frame": N} happens at the start of frame N (Time::FrameCount(), the first
// frame being 1); {"time": S} at the start of the first frame whose unscaled time
// (Time::UnscaledTime()) has reached S seconds, so that pausing the game's time
// doesn't stall a script.
//
// What, one per step:
//   "tap": [x, y]      press at (x, y) this frame, release the next
//   "down": [x, y]     press (the mouse's left button, and touch 0)
//   "move": [x, y]     move the pointer (a held touch moves)
//   "up": [x, y]       release
//   "key": "Escape"    press a key this frame, release it the next
//   "keyDown", "keyUp" press or release a key and leave it so
//   "click": "Path"    click the UI node at that path under the UI root
//   "padAdd": N        plug in a virtual game controller numbered N (0 or more);
//                      the pad steps that follow work the last one plugged in
//   "padRemove": N     unplug it
//   "pad": "a"         press a pad button this frame, release it the next
//   "padDown", "padUp" press or release a pad button and leave it so
//   "axis": ["leftx", 0.5]  set a stick or trigger axis and leave it so: sticks
//                      -1 to 1 with up and right positive, triggers 0 to 1
// Pad buttons and axes go by SDL's names: a b x y back guide start leftstick
// rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright; leftx lefty
// rightx righty lefttrigger righttrigger.
//   "focus": false     the window loses the keyboard focus (true: gains it back)
// Positions are logical screen pixels from the bottom-left (0..1280, 0..720).
// A "comment" member is ignored.
struct InputScriptStep {
    enum class Trigger { Frame, Time };
    enum class Action { Tap, Down, Move, Up, Key, KeyDown, KeyUp, Click, PadAdd, PadRemove, Pad, PadDown, PadUp, Axis, Focus };

    Trigger trigger = Trigger::Frame;
    int frame = 1;
    double time = 0.0;
    Action action = Action::Tap;
    glm::vec2 position{0.0f, 0.0f};
    KeyCode key = 0;
    std::string path;
    int pad = 0;         // the controller a pad step works
    int padControl = 0;  // a PadButton, or a PadAxis for "axis"
    float value = 0.0f;  // the axis's reading
    bool focused = true;
};

// A JSON list of steps, in the order they happen. A malformed script is refused
// whole, with a ContentError naming the file and the step (counted from 0, as
// the list's index).
struct InputScript {
    std::string source;
    std::vector<InputScriptStep> steps;

    static InputScript Parse(std::string_view json, std::string source);
    static InputScript Load(const std::filesystem::path& file);
};

}  // namespace engine
