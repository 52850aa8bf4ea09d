#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/CanvasBlend.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// A corner of a triangle in canvas pixels (y down), its colour, and its texture
// coordinates (0-1 from the texture's top-left).
struct TriangleCorner {
    float x = 0, y = 0;
    Color32 color;
    float u = 0, v = 0;
};

// Fills triangles straight into an ARGB8888 canvas with the pixels SDL's software
// renderer gives them (2.26): corners cut to whole pixels, pixel centres sampled with
// the top-left rule, texels and colours taken from the barycentric weights cut towards
// zero, and its blends' rounding. It walks each row's span once and steps the
// texture coordinates with integer remainders instead of dividing at every pixel.
class CanvasTriangles {
public:
    // Untextured; `blend` lays translucent colours over the canvas, else they replace it.
    void Fill(const CanvasTarget& target, const TriangleCorner (&corners)[3], bool blend);
    // Textured, blending the texels (tinted by the corners' colours) over the canvas.
    void Copy(const CanvasTarget& target, const TexelSource& texture, const TriangleCorner (&corners)[3]);
    // An upright rectangle of whole pixels, as the renderer fills one: replacing the
    // canvas, or laid over it with the colour's alpha.
    void FillRectangle(const CanvasTarget& target, const RectInt& rect, Color32 colour);
    void BlendRectangle(const CanvasTarget& target, const RectInt& rect, Color32 colour);

private:
    void Reserve(int count);
    std::vector<std::uint32_t> row_;  // a row's colours or texels before they are blended
};

}  // namespace engine
