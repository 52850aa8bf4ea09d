#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct GradientStop {
    float offset = 0.0f;
    glm::vec4 color{1.0f};
};

// How a shape's area or outline is coloured.
struct Paint {
    enum class Kind { None, Solid, LinearGradient };
    Kind kind = Kind::None;
    glm::vec4 color{1.0f};
    glm::vec2 from{0.0f}, to{0.0f};
    std::vector<GradientStop> stops;

    bool Visible() const { return kind != Kind::None; }
    // The colour at a canvas point.
    glm::vec4 At(glm::vec2 point) const;
};

using Contour = std::vector<glm::vec2>;

// A shape of a vector sprite, already flattened to polygons in canvas pixels (y up).
struct VectorShape {
    std::vector<Contour> contours;
    bool closed = true;
    Paint fill;
    Paint outline;
    float outlineWidth = 0.0f;
    float opacity = 1.0f;
};

// Reads one shape of an atlas file; throws ContentError mentioning `where`.
VectorShape ParseVectorShape(const nlohmann::json& shape, const std::string& where);
// The shape `factor` times as large (its outline and gradient too), for art drawn denser.
VectorShape ScaledShape(const VectorShape& shape, float factor);

}  // namespace engine
