/*
 * Turns a template's JSON field, given as a name or an index, into an enumeration value, and lists
 * the names of the text anchors.
 */
#pragma once
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/TemplateReader.h"

namespace engine {

// Reads an enumeration authored by name; the names are listed in the order of
// the enumeration's values. An unknown name fails the template.
template <class E>
E ReadEnum(TemplateReader& reader, const nlohmann::json& fields, const char* key,
           std::initializer_list<const char*> names, E fallback) {
    auto it = fields.find(key);
    // A missing or null field gives the fallback; a wrong value fails instead.
    if (it == fields.end() || it->is_null()) return fallback;
    if (it->is_number_integer()) {
        const int value = it->get<int>();
        // With nine names, 0 to 8 pass, while -1 or 9 drops to the error below.
        if (value >= 0 && value < static_cast<int>(names.size())) return static_cast<E>(value);
    } else if (it->is_string()) {
        const std::string name = it->get<std::string>();
        int index = 0;
        for (const char* candidate : names) {
            if (name == candidate) return static_cast<E>(index);
            ++index;
        }
    }
    std::string expected;
    for (const char* candidate : names) expected += std::string(expected.empty() ? "" : ", ") + '"' + candidate + '"';
    reader.Fail(std::string("field '") + key + "' must be one of " + expected);
}

// The order must match TextAnchor, as the position becomes the value: "MiddleLeft" is at index 3.
inline constexpr std::initializer_list<const char*> kTextAnchorNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

}  // namespace engine
