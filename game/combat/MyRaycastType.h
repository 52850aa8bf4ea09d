#pragma once
#include <cstdint>
#include <string>

namespace TarnGame::StrategyGameKit {

// Bit set of ray kinds.
enum class MyRaycastType : std::int32_t {
    NONE = 0,
    SIDE_LEFT = 1,
    SIDE_RIGHT = 2,
    FOOT = 4,
    HEAD = 8,
    SIDES = 3,
    ALL = 15,
    ANY = 15
};

class MyRaycastTypeExtensions {
public:
    // True when every bit of `type` is in `container`.
    static bool Contains(MyRaycastType container, MyRaycastType type) {
        const auto bits = static_cast<std::int32_t>(type);
        return (static_cast<std::int32_t>(container) & bits) == bits;
    }
    // The value's name ("SIDES"); the decimal value for a combination without one.
    static std::string AsString(MyRaycastType type);
};

}  // namespace TarnGame::StrategyGameKit
