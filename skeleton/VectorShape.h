#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "skeleton/Attachment.h"

namespace skeleton {

// Where an attachment sits on its bone.
struct AttachmentPlacement {
    glm::vec2 offset{0.0f};
    float rotation = 0.0f;  // degrees
    glm::vec2 scale{1.0f};
    glm::vec2 Apply(glm::vec2 p) const;
};

struct Gradient {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f, 1.0f};
    glm::vec4 fromColor{1.0f};
    glm::vec4 toColor{1.0f};
};

struct Outline {
    float width = 0.0f;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

// A filled polygon as authored: its outline points in order (either winding),
// a flat colour or a two-stop gradient, and an optional outline drawn around it.
struct VectorShape {
    std::vector<glm::vec2> points;
    glm::vec4 color{1.0f};
    std::optional<Gradient> gradient;
    Outline outline;
};

// Points of an axis-aligned rectangle centred on the origin, and of an ellipse.
std::vector<glm::vec2> RectanglePoints(float width, float height);
std::vector<glm::vec2> EllipsePoints(float radiusX, float radiusY, int segments);

// Triangulates a simple polygon by ear clipping. Returns false when the points
// do not make one (fewer than three, or self-intersecting so no ear is left).
bool Triangulate(const std::vector<glm::vec2>& points, std::vector<std::uint16_t>& indices);

// Bakes the shape into the attachment's vertices: the outline ring first, so
// that the fill covers its inner half. Throws std::invalid_argument when the
// polygon cannot be triangulated.
void BakeShape(const VectorShape& shape, const AttachmentPlacement& placement, Attachment& out);

// A quad of `width` × `height` centred on the placement, with full UVs.
void BakeRegion(float width, float height, glm::vec4 color, const AttachmentPlacement& placement, Attachment& out);

}  // namespace skeleton
