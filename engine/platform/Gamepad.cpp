/*
 * Names and enum values are converted through two tables, where a name's position is the number of
 * its button or axis. Both directions use the same tables, so a name that is found converts back
 * to its lower-case form.
 */
#include "engine/platform/Gamepad.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// The order must follow PadButton. A list that is too short still compiles and leaves null
// pointers at the end, which IndexOf would then compare.
constexpr std::array<const char*, kPadButtons> kButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright",
};
constexpr std::array<const char*, kPadAxes> kAxisNames = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                          "righttrigger"};

template <std::size_t N>
std::optional<int> IndexOf(const std::array<const char*, N>& names, std::string_view name) {
    std::string lower(name);
    // tolower needs a value in unsigned char range, hence the lambda's parameter type.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < N; ++i)
        if (lower == names[i]) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    const std::optional<int> index = IndexOf(kButtonNames, name);
    if (!index) return std::nullopt;
    return static_cast<PadButton>(*index);
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    const std::optional<int> index = IndexOf(kAxisNames, name);
    if (!index) return std::nullopt;
    return static_cast<PadAxis>(*index);
}

// The button must be one of the enumerators, since the index is not checked.
std::string PadButtonName(PadButton button) { return kButtonNames[static_cast<std::size_t>(button)]; }
std::string PadAxisName(PadAxis axis) { return kAxisNames[static_cast<std::size_t>(axis)]; }

}  // namespace engine
