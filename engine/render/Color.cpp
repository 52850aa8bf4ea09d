/*
 * Converts colours between floats and bytes and reads them from JSON written as hex text, an array
 * or an object. ParseColor picks the form from the JSON type and hands strings to ParseHex; a
 * value of the wrong form leaves either of them as a ContentError that starts with the caller's
 * `where`. Numbers in arrays and objects pass through as given, and ToColor32 clamps them later.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace engine {

namespace {

std::uint8_t ToByte(float value) {
    // Clamped before scaling, so a tint above 1 saturates instead of wrapping round; 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

glm::vec4 ParseHex(const std::string& text, const std::string& where) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw ContentError(where + ": colour '" + text + "' must be #rrggbb or #rrggbbaa");
    float channels[4] = {1, 1, 1, 1};
    // Two digits a channel: "#ff8000" takes i through 1, 3 and 5, fills c 0 to 2 and leaves alpha
    // at 1.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) throw ContentError(where + ": colour '" + text + "' is not hexadecimal");
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

Color32 ToColor32(const glm::vec4& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

glm::vec4 ToColor(Color32 color) { return glm::vec4(color.r, color.g, color.b, color.a) / 255.0f; }

glm::vec4 ParseColor(const nlohmann::json& value, const std::string& where) {
    if (value.is_string()) return ParseHex(value.get<std::string>(), where);
    try {
        if (value.is_array() && (value.size() == 3 || value.size() == 4))
            return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                    value.size() == 4 ? value[3].get<float>() : 1.0f};
        // A missing member counts as 1, so an empty object is opaque white.
        if (value.is_object())
            return {value.value("r", 1.0f), value.value("g", 1.0f), value.value("b", 1.0f), value.value("a", 1.0f)};
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(where + ": colour: " + e.what());
    }
    throw ContentError(where + ": not a colour: " + value.dump());
}

}  // namespace engine
