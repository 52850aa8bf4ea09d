/*
 * Builds the triangles for a rectangle or for the filled part of one, appending to the caller's
 * lists. Straight fills shrink the rectangle and its texture coordinates together and end in
 * AppendRect, while radial fills become a fan of triangles around the centre. Both place their
 * points through At, so position and texture always follow the same fraction of the rectangle.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A point of the rectangle given in coordinates from (-1, -1) at its bottom-left to (1, 1).
MeshVertex At(const UiRect& rect, const UvRect& uv, glm::vec2 n) {
    const glm::vec2 f = (n + glm::vec2(1.0f)) * 0.5f;
    const glm::vec2 position = rect.min + rect.Size() * f;
    // Texture y is interpolated from the bottom corner to the top one, because n.y = 1 means the
    // top edge.
    const glm::vec2 texture{uv.topLeft.x + (uv.bottomRight.x - uv.topLeft.x) * f.x,
                            uv.bottomRight.y + (uv.topLeft.y - uv.bottomRight.y) * f.y};
    return {position, glm::vec4(1.0f), texture};
}

// Where the ray from the centre at `degrees` leaves the square (-1, -1)..(1, 1).
glm::vec2 OnSquare(float degrees) {
    const float radians = glm::radians(degrees);
    const glm::vec2 d{std::cos(radians), std::sin(radians)};
    // Dividing by the larger component puts the point on an edge: 30 degrees gives (0.87, 0.5) /
    // 0.87, about (1, 0.58). That component is at least about 0.7, so it is never zero.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

void AppendRadial(std::vector<MeshVertex>& vertices, std::vector<int>& indices, const UiRect& rect, const UvRect& uv,
                  const FillSettings& fill) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(fill.origin, 0, 3)];
    const float direction = fill.clockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * fill.amount;
    // The sweep's turning points: its ends and the corners it passes.
    float offsets[6];
    int count = 0;
    offsets[count++] = 0.0f;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees travelled from the start to this corner; adding 720 keeps the value positive, as
        // fmod would keep a negative sign. Clockwise from the bottom, the corner at 225 gives -315
        // + 720 = 405, so 45.
        const float offset = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        // Corners exactly at either end are left out, as they would only add an empty triangle.
        if (!(offset > 0.0f && offset < sweep)) continue;
        // Kept in order as they come (at most four).
        int at = count++;
        // Insertion sort that leaves the leading 0 in place. A clockwise half fill from the bottom
        // finds 135, then 45, and ends with 0, 45, 135, 180: three triangles.
        for (; at > 1 && offsets[at - 1] > offset; --at) offsets[at] = offsets[at - 1];
        offsets[at] = offset;
    }
    offsets[count++] = sweep;
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back(At(rect, uv, glm::vec2(0.0f)));
    for (int i = 0; i < count; ++i) vertices.push_back(At(rect, uv, OnSquare(start + direction * offsets[i])));
    for (int i = 0; i + 1 < count; ++i) indices.insert(indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

}  // namespace

void AppendRect(std::vector<MeshVertex>& vertices, std::vector<int>& indices, const UiRect& rect, const UvRect& uv) {
    // Indices count from the vertices already present, so several shapes can share the lists.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(At(rect, uv, {-1, 1}));
    vertices.push_back(At(rect, uv, {1, 1}));
    vertices.push_back(At(rect, uv, {1, -1}));
    vertices.push_back(At(rect, uv, {-1, -1}));
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AppendFilledRect(std::vector<MeshVertex>& vertices, std::vector<int>& indices, const UiRect& rect,
                      const UvRect& uv, const FillSettings& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    UiRect part = rect;
    UvRect partUv = uv;
    switch (fill.method) {
        case FillMethod::Horizontal: {
            // The texture is cropped, not squeezed: for x from 0 to 200 and u from 0 to 1, an
            // amount of 0.25 leaves 0 to 50 with u up to 0.25, or from the right 150 to 200 with u
            // from 0.75.
            const float du = uv.bottomRight.x - uv.topLeft.x;
            if (fill.origin == 1) {
                part.min.x = rect.max.x - rect.Width() * amount;
                partUv.topLeft.x = uv.bottomRight.x - du * amount;
            } else {
                part.max.x = rect.min.x + rect.Width() * amount;
                partUv.bottomRight.x = uv.topLeft.x + du * amount;
            }
            break;
        }
        case FillMethod::Vertical: {
            const float dv = uv.bottomRight.y - uv.topLeft.y;
            if (fill.origin == 1) {
                part.min.y = rect.max.y - rect.Height() * amount;
                partUv.bottomRight.y = uv.topLeft.y + dv * amount;
            } else {
                part.max.y = rect.min.y + rect.Height() * amount;
                // Filling from the bottom keeps the lower part of the picture, so the top
                // coordinate moves: with v from 0 at the top to 1, an amount of 0.25 starts at
                // 0.75.
                partUv.topLeft.y = uv.bottomRight.y - dv * amount;
            }
            break;
        }
        case FillMethod::Radial360: {
            FillSettings clamped = fill;
            // The sweep is computed from this amount, so it must not pass 360 degrees.
            clamped.amount = amount;
            AppendRadial(vertices, indices, rect, uv, clamped);
            return;
        }
    }
    AppendRect(vertices, indices, part, partUv);
}

}  // namespace engine
