#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A game controller's buttons and axes, numbered as SDL's game controller API
// numbers them (an Xbox-style layout whatever the make), and named as SDL names
// them ("a", "start", "leftshoulder", "dpup"; "leftx", "righttrigger").
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr int kPadButtons = 15;

// Sticks read -1 to 1 with up and right positive; triggers read 0 (let go) to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxes = 6;

// Case-insensitive; nothing for a name that is no button's (or axis's).
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string PadButtonName(PadButton button);
std::string PadAxisName(PadAxis axis);

}  // namespace engine
