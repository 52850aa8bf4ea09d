/*
 * Turns circles and outlines into Box2D shapes and gathers them until Clear. AddPolygon sends a
 * convex outline within Box2D's vertex limit straight to AddConvex and cuts up the others in
 * Triangulate, whose triangles go through AddConvex too, so one set of size checks covers both
 * paths. Input that fails a check is dropped without a message.
 */
#include "engine/physics/ShapeSink.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Affine2D.h"

namespace engine {
namespace {

// Box2D welds points closer than half its linear slop; keep clear of that.
constexpr float kMinPointGap = b2_linearSlop;
// Compared with twice the area, so the smallest area kept is 0.000005.
constexpr float kMinArea2 = 1e-5f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool PointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Holds only for a counter-clockwise triangle; points on an edge count as inside.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

}  // namespace

float SignedArea2(std::span<const glm::vec2> outline) {
    float sum = 0.0f;
    // The modulo joins the last point to the first. A unit square centred on the origin gives four
    // terms of 0.5, so 2 for an area of 1.
    for (std::size_t i = 0; i < outline.size(); ++i) sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
    return sum;
}

bool IsConvex(std::span<const glm::vec2> outline) {
    const std::size_t n = outline.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float c = Cross(outline[(i + 1) % n] - outline[i], outline[(i + 2) % n] - outline[(i + 1) % n]);
        // A nearly straight corner has no say in the turning direction. If all corners are
        // straight, sign stays 0 and the outline is not convex.
        if (std::fabs(c) < 1e-9f) continue;
        const int s = c > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

void ShapeSink::AddCircle(glm::vec2 center, float radius) {
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > kMinPointGap) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    circles_.push_back(circle);
}

void ShapeSink::AddPolygon(std::span<const glm::vec2> outline) {
    if (outline.size() < 3) return;
    // A NaN would slip through AddConvex, where comparisons with it are false.
    for (glm::vec2 p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (outline.size() <= static_cast<std::size_t>(b2_maxPolygonVertices) && IsConvex(outline)) {
        AddConvex(outline);
    } else {
        Triangulate(outline);
    }
}

void ShapeSink::AddConvex(std::span<const glm::vec2> points) {
    if (std::fabs(SignedArea2(points)) < kMinArea2) return;
    // Box2D would weld such points and could be left with too few, so the whole polygon is
    // dropped.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (glm::length(points[i] - points[j]) < kMinPointGap) return;
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < points.size(); ++i) vertices[i] = ToB2(points[i]);
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(points.size()));
    polygons_.push_back(polygon);
}

// Ear clipping of a simple outline into triangles.
void ShapeSink::Triangulate(std::span<const glm::vec2> outline) {
    ring_.assign(outline.begin(), outline.end());
    // The corner and inside tests below need counter-clockwise order.
    if (SignedArea2(ring_) < 0.0f) std::reverse(ring_.begin(), ring_.end());
    indices_.resize(ring_.size());
    for (std::size_t i = 0; i < ring_.size(); ++i) indices_[i] = static_cast<int>(i);
    std::size_t guard = 0;
    // Each pass clips one corner or stops, so six points take three passes and leave a last
    // triangle, four in all.
    while (indices_.size() > 3 && guard++ < 4 * ring_.size()) {
        const std::size_t n = indices_.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 a = ring_[indices_[(i + n - 1) % n]], b = ring_[indices_[i]], c = ring_[indices_[(i + 1) % n]];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const glm::vec2 p = ring_[indices_[k]];
                // Corners are compared by value, so another point at the same place does not block
                // the ear.
                if (p != a && p != b && p != c && PointInTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            const glm::vec2 triangle[3] = {a, b, c};
            // The corner is removed even if AddConvex drops a thin triangle, so clipping still
            // moves on.
            AddConvex(triangle);
            indices_.erase(indices_.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple outline: keep what was found
    }
    if (indices_.size() == 3) {
        const glm::vec2 triangle[3] = {ring_[indices_[0]], ring_[indices_[1]], ring_[indices_[2]]};
        AddConvex(triangle);
    }
}

}  // namespace engine
