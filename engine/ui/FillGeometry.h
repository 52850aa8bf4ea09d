#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawContext.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left (the side of the centre where the sweep starts).
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;
    bool clockwise = true;
};

// Texture coordinates of a rectangle's top-left and bottom-right corners.
struct UvRect {
    glm::vec2 topLeft{0.0f};
    glm::vec2 bottomRight{1.0f};
};

// Appends the triangles of `rect` showing `uv`, cut to the filled part. A radial
// fill sweeps in the rectangle's own proportions: an eighth reaches a corner.
void AppendFilledRect(std::vector<MeshVertex>& vertices, std::vector<int>& indices, const UiRect& rect,
                      const UvRect& uv, const FillSettings& fill);
void AppendRect(std::vector<MeshVertex>& vertices, std::vector<int>& indices, const UiRect& rect, const UvRect& uv);

}  // namespace engine
