/*
 * Turns authored polygons and plain rectangles into the coloured vertex and index arrays of an
 * Attachment. BakeShape normalises the winding, rejects polygons whose edges cross, fills the rest
 * by ear clipping and, when an outline is wanted, surrounds the fill with a mitred ring.
 * BakeRegion builds a textured quad from RectanglePoints. Both work out geometry in the shape's
 * own coordinates and pass each position through AttachmentPlacement::Apply last. The orientation
 * tests and outward normals hold only for counter-clockwise points, so the winding has to be
 * settled before any of them runs.
 */
#include "skeleton/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace skeleton {
namespace {

constexpr float kPi = 3.14159265358979f;
// A sharp corner's outline is cut off at this multiple of the outline width.
constexpr float kMiterLimit = 3.0f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace formula: positive for counter-clockwise points, negative for clockwise ones. The modulo
// closes the polygon, and an empty list gives 0.
float SignedArea(const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) area += Cross(points[i], points[(i + 1) % n]);
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear still blocks it.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// True only for a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other. Touching ends and collinear overlaps give a zero product and do not count.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// No two edges that do not share a point cross each other.
bool IsSimple(const std::vector<glm::vec2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            // The first and last edges share point 0, so they are neighbours although their
            // indices are far apart.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(points[i], points[i + 1], points[j], points[(j + 1) % n])) return false;
        }
    return true;
}

glm::vec4 GradientColor(const VectorShape& shape, glm::vec2 p) {
    if (!shape.gradient) return shape.color;
    const Gradient& g = *shape.gradient;
    const glm::vec2 axis = g.to - g.from;
    const float length2 = glm::dot(axis, axis);
    // Projects p onto the gradient axis and clamps, so points beyond either stop take that stop's
    // colour. With from (0,0) and to (0,2), a point at y 0.5 gives t 0.25. Coinciding stops would
    // divide by zero and use fromColor instead.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - g.from, axis) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::mix(g.fromColor, g.toColor, t);
}

// Counter-clockwise copy of the points, so that "outward" is to the right of each edge.
std::vector<glm::vec2> CounterClockwise(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> ccw = points;
    if (SignedArea(ccw) < 0.0f) std::reverse(ccw.begin(), ccw.end());
    return ccw;
}

glm::vec2 OutwardNormal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    // Turns the edge a quarter clockwise, which points out of a counter-clockwise polygon: the
    // bottom edge (1,0) gives (0,-1). Coincident points have no direction and give a zero vector.
    return length > 0.0f ? glm::vec2(d.y, -d.x) / length : glm::vec2(0.0f);
}

}  // namespace

// Scales first, then rotates counter-clockwise, then offsets. With scale 2, rotation 90 and offset
// (5,0), the point (1,0) lands on (5,2).
glm::vec2 AttachmentPlacement::Apply(glm::vec2 p) const {
    const float r = glm::radians(rotation);
    const float c = std::cos(r);
    const float s = std::sin(r);
    const glm::vec2 scaled = p * scale;
    return offset + glm::vec2(c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y);
}

// Starts at the bottom left and runs counter-clockwise. BakeRegion's UVs and indices depend on
// this order.
std::vector<glm::vec2> RectanglePoints(float width, float height) {
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    return {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
}

// Fewer than three segments are raised to three. The first point is not repeated at the end, since
// users of the points close the polygon themselves.
std::vector<glm::vec2> EllipsePoints(float radiusX, float radiusY, int segments) {
    segments = std::max(segments, 3);
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(radiusX * std::cos(a), radiusY * std::sin(a));
    }
    return points;
}

// Appends to indices without clearing them, and the return value tests that same vector, so pass
// it in empty. After a false return it may hold some triangles already. A square clips corner 0
// first, giving 3,0,1, and leaves 1,2,3 as the last triangle.
bool Triangulate(const std::vector<glm::vec2>& input, std::vector<std::uint16_t>& indices) {
    const std::size_t n = input.size();
    if (n < 3) return false;
    const bool reversed = SignedArea(input) < 0.0f;
    // Work on counter-clockwise order, report indices of the input.
    std::vector<std::uint16_t> ring(n);
    for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint16_t>(reversed ? n - 1 - i : i);
    std::size_t guard = 0;
    // Each pass removes one point from the ring or returns, so the loop ends.
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t i = 0; i < m; ++i) {
            const std::uint16_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const glm::vec2 a = input[ia], b = input[ib], c = input[ic];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex or flat corner
            bool blocked = false;
            for (std::uint16_t other : ring) {
                if (other == ia || other == ib || other == ic) continue;
                if (InsideTriangle(input[other], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            indices.insert(indices.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat corners left (collinear points): drop one and go on.
            bool dropped = false;
            for (std::size_t i = 0; i < m && !dropped; ++i) {
                const glm::vec2 a = input[ring[(i + m - 1) % m]], b = input[ring[i]], c = input[ring[(i + 1) % m]];
                // A flat corner adds no area, so it can go without a triangle; the neighbours then
                // form new corners that may be ears.
                if (std::abs(Cross(b - a, c - b)) <= 1e-7f) {
                    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                }
            }
            if (!dropped || ++guard > n) return false;
        }
    }
    const glm::vec2 a = input[ring[0]], b = input[ring[1]], c = input[ring[2]];
    // The last three points may be collinear, in which case they add no triangle.
    if (Cross(b - a, c - b) > 0.0f) indices.insert(indices.end(), {ring[0], ring[1], ring[2]});
    return !indices.empty();
}

void BakeShape(const VectorShape& shape, const AttachmentPlacement& placement, Attachment& out) {
    // The fill indices refer to this reordered copy, so the positions below must be pushed from it
    // and not from shape.points.
    const std::vector<glm::vec2> points = CounterClockwise(shape.points);
    std::vector<std::uint16_t> fill;
    if (!IsSimple(points) || !Triangulate(points, fill)) throw std::invalid_argument("the polygon's points do not make a simple polygon");
    const std::size_t n = points.size();
    const bool outlined = shape.outline.width > 0.0f && shape.outline.color.a > 0.0f;
    if ((outlined ? 2 * n : n) > 65535) throw std::invalid_argument("the polygon has too many points");

    // Cleared only after the checks above, so a rejected shape leaves out as it was.
    out.positions.clear();
    out.colors.clear();
    out.indices.clear();
    if (outlined) {
        // A ring from the edge outward: inner points 0..n-1, outer points n..2n-1.
        const float w = shape.outline.width;
        for (std::size_t i = 0; i < n; ++i) {
            out.positions.push_back(placement.Apply(points[i]));
            out.colors.push_back(shape.outline.color);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 prev = points[(i + n - 1) % n], p = points[i], next = points[(i + 1) % n];
            const glm::vec2 n0 = OutwardNormal(prev, p), n1 = OutwardNormal(p, next);
            glm::vec2 miter = n0 + n1;
            const float len = glm::length(miter);
            // Opposite normals, as at a spike that folds back on itself, cancel out and leave no
            // direction to normalise; the first edge's normal stands in.
            miter = len > 1e-6f ? miter / len : n0;
            const float cosHalf = glm::dot(miter, n0);
            // Dividing by the cosine of half the turn keeps the outline w wide along both edges: a
            // right-angled corner reaches about 1.41 w. Once the cosine falls to a third, the
            // reach is held at 3 w so that needle-sharp corners do not shoot out.
            const float extent = cosHalf > 1.0f / kMiterLimit ? w / cosHalf : w * kMiterLimit;
            out.positions.push_back(placement.Apply(p + miter * extent));
            out.colors.push_back(shape.outline.color);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto a = static_cast<std::uint16_t>(i), b = static_cast<std::uint16_t>((i + 1) % n);
            const auto oa = static_cast<std::uint16_t>(n + i), ob = static_cast<std::uint16_t>(n + (i + 1) % n);
            // Two triangles per edge join the inner pair a, b to the outer pair oa, ob; the modulo
            // above joins the last edge back to the first point.
            out.indices.insert(out.indices.end(), {a, oa, ob, a, ob, b});
        }
    }
    // The fill gets its own vertices because its colours differ from the outline's. For an
    // outlined square base is 8, so fill triangle 3,0,1 becomes 11,8,9.
    const auto base = static_cast<std::uint16_t>(out.positions.size());
    for (const glm::vec2& p : points) {
        out.positions.push_back(placement.Apply(p));
        // The gradient is sampled at the unplaced point, so it moves, turns and scales with the
        // shape.
        out.colors.push_back(GradientColor(shape, p));
    }
    for (std::uint16_t index : fill) out.indices.push_back(static_cast<std::uint16_t>(base + index));
    // Keeps one UV per position, though the shape's look comes from its vertex colours.
    out.uvs.assign(out.positions.size(), glm::vec2(0.0f));
}

void BakeRegion(float width, float height, glm::vec4 color, const AttachmentPlacement& placement, Attachment& out) {
    const std::vector<glm::vec2> corners = RectanglePoints(width, height);
    out.positions.clear();
    for (const glm::vec2& p : corners) out.positions.push_back(placement.Apply(p));
    // Image rows run top to bottom; the quad's corners run bottom-left first.
    out.uvs = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    out.colors.assign(4, color);
    out.indices = {0, 1, 2, 0, 2, 3};
}

}  // namespace skeleton
