#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorShape.h"

namespace engine {

// Paints vector shapes into a texture with anti-aliasing: coverage is exact across
// each pixel and sampled on four sub-scanlines down it, filled by the non-zero rule.
class ShapeRasterizer {
public:
    // Paints `shape` (canvas pixels from the bottom-left of `area`) into `area` of the texture.
    void Draw(const VectorShape& shape, Texture& target, const RectInt& area);

private:
    struct Edge {
        float x0, y0, x1, y1;  // y0 < y1, in the area's pixels from its top
        int winding;
    };
    void AddContour(const Contour& contour, float height, bool close);
    void AddStroke(const Contour& contour, float halfWidth, float height, bool close);
    void FillAndComposite(const engine::Paint& paint, float opacity, Texture& target, const RectInt& area);
    void AddSpan(float from, float to, float weight);

    std::vector<Edge> edges_;
    std::vector<const Edge*> active_;
    std::vector<std::pair<float, int>> crossings_;
    std::vector<float> coverage_;
    Contour scratch_;
};

}  // namespace engine
