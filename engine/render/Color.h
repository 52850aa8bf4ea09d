#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Colours are glm::vec4 (r, g, b, a in 0-1, straight alpha) everywhere in the engine.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
};

Color32 ToColor32(const glm::vec4& color);
glm::vec4 ToColor(Color32 color);

// "#rrggbb", "#rrggbbaa", [r, g, b(, a)] or {"r", "g", "b", "a"} in 0-1.
// Throws ContentError mentioning `where` when the value is not a colour.
glm::vec4 ParseColor(const nlohmann::json& value, const std::string& where);

}  // namespace engine
