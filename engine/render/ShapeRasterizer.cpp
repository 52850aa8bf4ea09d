/*
 * Paints vector shapes by scanline: contours become downward edges, edges become per-pixel
 * coverage, and coverage times paint is blended into the texture. Draw runs that path once for the
 * fill and once for the outline, whose pieces AddStroke builds as small polygons. The member
 * buffers are scratch space reused between passes, so each pass clears edges_ first and one
 * rasterizer can serve only one Draw at a time.
 */
#include "engine/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kSubScanlines = 4;

// Shoelace formula: positive for counter-clockwise points with y up. The square (0,0), (1,0),
// (1,1), (0,1) gives +1, and reversed it gives -1.
float SignedArea(const Contour& c) {
    float area = 0.0f;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) area += (c[j].x * c[i].y - c[i].x * c[j].y);
    return area * 0.5f;
}

// Straight-alpha "over".
void Blend(std::uint8_t* dst, const glm::vec4& src) {
    const float da = dst[3] / 255.0f;
    const float outA = src.a + da * (1.0f - src.a);
    // Both layers are fully transparent, and the division by outA below would be by zero.
    if (outA <= 0.0f) return;
    for (int c = 0; c < 3; ++c) {
        const float d = dst[c] / 255.0f;
        // Colours are weighted by their alpha and divided by the result's. Half-transparent white
        // over opaque black gives outA = 1 and v = 0.5, stored as 128.
        const float v = (src[c] * src.a + d * da * (1.0f - src.a)) / outA;
        dst[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    dst[3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The outline is composited after the fill and lies on top of it. Opacity applies to each pass
// separately, so the fill shows through a translucent outline. The fill is closed even for an open
// shape; `closed` affects the outline alone.
void ShapeRasterizer::Draw(const VectorShape& shape, Texture& target, const RectInt& area) {
    const float height = static_cast<float>(area.height);
    if (shape.fill.Visible()) {
        edges_.clear();
        for (const Contour& contour : shape.contours) AddContour(contour, height, true);
        FillAndComposite(shape.fill, shape.opacity, target, area);
    }
    if (shape.outline.Visible() && shape.outlineWidth > 0.0f) {
        edges_.clear();
        for (const Contour& contour : shape.contours) AddStroke(contour, shape.outlineWidth * 0.5f, height, shape.closed);
        FillAndComposite(shape.outline, shape.opacity, target, area);
    }
}

void ShapeRasterizer::AddContour(const Contour& contour, float height, bool close) {
    const std::size_t n = contour.size();
    if (n < 2) return;
    const std::size_t last = close ? n : n - 1;
    for (std::size_t i = 0; i < last; ++i) {
        // Canvas y is up; the edges work in rows from the top.
        const glm::vec2 a{contour[i].x, height - contour[i].y};
        const glm::vec2 b{contour[(i + 1) % n].x, height - contour[(i + 1) % n].y};
        // A horizontal edge crosses no scanline, and its zero height would be a divisor in
        // FillAndComposite.
        if (a.y == b.y) continue;
        // Edges are stored from top to bottom, and the winding sign remembers which way the
        // contour ran.
        if (a.y < b.y)
            edges_.push_back({a.x, a.y, b.x, b.y, 1});
        else
            edges_.push_back({b.x, b.y, a.x, a.y, -1});
    }
}

// The outline is the union of a quad along every edge and a wedge or disc at every
// joint, all wound the same way so that the non-zero rule merges them.
void ShapeRasterizer::AddStroke(const Contour& contour, float halfWidth, float height, bool close) {
    const std::size_t n = contour.size();
    if (n < 2) return;
    auto addOriented = [&](Contour& piece) {
        // Overlapping pieces of opposite winding would cancel to zero and leave holes in the line.
        if (SignedArea(piece) < 0.0f) std::reverse(piece.begin(), piece.end());
        AddContour(piece, height, true);
    };
    const std::size_t segments = close ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec2 a = contour[i], b = contour[(i + 1) % n];
        const glm::vec2 d = b - a;
        const float length = glm::length(d);
        // A repeated point has no direction to take a normal from.
        if (length <= 1e-6f) continue;
        // From (0,0) to (10,0) with half width 2 the normal is (0,2), so the quad spans y from -2
        // to 2.
        const glm::vec2 normal = glm::vec2(-d.y, d.x) / length * halfWidth;
        scratch_.assign({a + normal, b + normal, b - normal, a - normal});
        addOriented(scratch_);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The ends of an open path have a neighbour on one side only; the wrapped-around `in` or
        // `out` is not used for them.
        const bool end = !close && (i == 0 || i == n - 1);
        const glm::vec2 p = contour[i];
        const glm::vec2 in = p - contour[(i + n - 1) % n], out = contour[(i + 1) % n] - p;
        if (!end && (glm::length(in) <= 1e-6f || glm::length(out) <= 1e-6f)) continue;
        // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
        // Ends count as a half turn and so get a disc.
        const float turn = end ? std::numbers::pi_v<float>
                               : std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f));
        if (turn > 0.5f) {
            // Round joints at sharp corners and at the ends of an open path.
            scratch_.clear();
            // The disc is a polygon whose sides grow with the line: half width 6 gives 12, with at
            // least 8 and at most 32.
            const int sides = std::clamp(static_cast<int>(halfWidth * 2.0f), 8, 32);
            for (int k = 0; k < sides; ++k) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(sides);
                scratch_.push_back(p + halfWidth * glm::vec2(std::cos(a), std::sin(a)));
            }
            addOriented(scratch_);
            continue;
        }
        // Gentle bends: the wedges between the two quads (the inner one is already covered).
        const glm::vec2 n0 = glm::normalize(glm::vec2(-in.y, in.x)) * halfWidth;
        const glm::vec2 n1 = glm::normalize(glm::vec2(-out.y, out.x)) * halfWidth;
        // Which side is the outer one depends on the direction of the turn, so both are tried;
        // wedges without area are dropped.
        for (const float side : {1.0f, -1.0f}) {
            scratch_.assign({p, p + side * n0, p + side * n1});
            if (std::abs(SignedArea(scratch_)) > 1e-6f) addOriented(scratch_);
        }
    }
}

// Adds one sub-scanline's span to the row, with partial shares at both ends. From 1.25 to 3.5 at
// weight 0.25, pixel 1 gets 0.1875, pixel 2 gets 0.25 and pixel 3 gets 0.125.
void ShapeRasterizer::AddSpan(float from, float to, float weight) {
    const float width = static_cast<float>(coverage_.size());
    from = std::clamp(from, 0.0f, width);
    to = std::clamp(to, 0.0f, width);
    if (to <= from) return;
    const int first = static_cast<int>(from), last = static_cast<int>(to);
    if (first == last) {
        coverage_[static_cast<std::size_t>(first)] += (to - from) * weight;
        return;
    }
    coverage_[static_cast<std::size_t>(first)] += (static_cast<float>(first + 1) - from) * weight;
    for (int i = first + 1; i < last; ++i) coverage_[static_cast<std::size_t>(i)] += weight;
    // A span reaching the right border has `last` one past the final pixel, with nothing left to
    // add.
    if (last < static_cast<int>(coverage_.size())) coverage_[static_cast<std::size_t>(last)] += (to - static_cast<float>(last)) * weight;
}

void ShapeRasterizer::FillAndComposite(const engine::Paint& paint, float opacity, Texture& target, const RectInt& area) {
    if (edges_.empty()) return;
    // Sorted by top, edges enter active_ in a single walk with `next`. active_ points into edges_,
    // which must not change until the pass ends.
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    float maxY = 0.0f;
    for (const Edge& e : edges_) maxY = std::max(maxY, e.y1);
    // Shapes may reach far outside their sprite: clamp in float before converting to rows.
    const int firstRow = static_cast<int>(std::clamp(std::floor(edges_.front().y0), 0.0f, static_cast<float>(area.height)));
    // A shape wholly below the area gets firstRow = height and lastRow = height - 1, so no row is
    // visited.
    const int lastRow = static_cast<int>(std::clamp(std::ceil(maxY), -1.0f, static_cast<float>(area.height - 1)));
    coverage_.assign(static_cast<std::size_t>(area.width), 0.0f);
    active_.clear();
    std::size_t next = 0;
    const float weight = 1.0f / kSubScanlines;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::fill(coverage_.begin(), coverage_.end(), 0.0f);
        float spanMin = static_cast<float>(area.width), spanMax = 0.0f;
        for (int sub = 0; sub < kSubScanlines; ++sub) {
            // Samples lie in the middle of each quarter row: row 3 is sampled at 3.125, 3.375,
            // 3.625 and 3.875.
            const float y = static_cast<float>(row) + (static_cast<float>(sub) + 0.5f) * weight;
            while (next < edges_.size() && edges_[next].y0 <= y) active_.push_back(&edges_[next++]);
            // An edge counts from its top up to but not including its bottom, so a vertex shared
            // by two edges is not crossed twice.
            std::erase_if(active_, [y](const Edge* e) { return e->y1 <= y; });
            crossings_.clear();
            for (const Edge* e : active_) {
                if (e->y0 > y) continue;
                const float t = (y - e->y0) / (e->y1 - e->y0);
                crossings_.emplace_back(e->x0 + (e->x1 - e->x0) * t, e->winding);
            }
            std::sort(crossings_.begin(), crossings_.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings_.size(); ++i) {
                winding += crossings_[i].second;
                // Non-zero rule: crossings at 2 and 5 with +1, then 7 and 9 with -1, fill 2 to 9
                // without a gap, each stretch once.
                if (winding == 0) continue;
                AddSpan(crossings_[i].first, crossings_[i + 1].first, weight);
                spanMin = std::min(spanMin, crossings_[i].first);
                spanMax = std::max(spanMax, crossings_[i + 1].first);
            }
        }
        // Only the columns touched by some span are composited; an untouched row leaves x0 above
        // x1 and is skipped.
        const int x0 = static_cast<int>(std::clamp(spanMin, 0.0f, static_cast<float>(area.width)));
        const int x1 = static_cast<int>(std::clamp(spanMax, -1.0f, static_cast<float>(area.width - 1)));
        // Paint is evaluated with y up at the pixel's centre: in an area 10 high, row 0 is at 9.5.
        const float canvasY = static_cast<float>(area.height - row) - 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float cover = std::min(coverage_[static_cast<std::size_t>(x)], 1.0f);
            if (cover <= 0.0f) continue;
            glm::vec4 color = paint.At({static_cast<float>(x) + 0.5f, canvasY});
            color.a *= cover * opacity;
            const int tx = area.x + x, ty = area.y + row;
            // The area itself may reach past the texture.
            if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
            Blend(target.Pixels() + (static_cast<std::size_t>(ty) * target.Width() + tx) * 4, color);
        }
    }
    target.MarkDirty();
}

}  // namespace engine
