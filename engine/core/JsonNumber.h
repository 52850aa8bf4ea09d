#pragma once
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// Whether a JSON value is a number that T can hold. Content readers ask before
// converting: a double outside an int's range is undefined behaviour, and 1e300
// taken as a float becomes infinite and spreads through every sum it enters.
template <class T>
    requires std::is_arithmetic_v<T>
bool FitsIn(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    return number >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           number <= static_cast<double>(std::numeric_limits<T>::max());
}

// Every number in a value (itself, or the members of a list or object) fits T.
template <class T>
bool NumbersFitIn(const nlohmann::json& value) {
    if (value.is_number()) return FitsIn<T>(value);
    if (!value.is_array() && !value.is_object()) return true;
    for (const nlohmann::json& item : value)
        if (item.is_number() && !FitsIn<T>(item)) return false;
    return true;
}

}  // namespace engine
