#include "engine/render/CanvasTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Wide = std::int64_t;

// Corners in the renderer's fixed point: whole pixels doubled, so that a pixel's
// centre is a whole number too.
struct FixedPoint {
    Wide x = 0, y = 0;
};

// a / b rounded down, for b > 0. A division of doubles and a correction of the odd
// one off: several times quicker than a 64-bit integer division, which the rows and
// spans of small triangles would otherwise spend most of their time in.
Wide FloorDiv(Wide a, Wide b) {
    Wide q = static_cast<Wide>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
    Wide r = a - q * b;
    while (r < 0) --q, r += b;
    while (r >= b) ++q, r -= b;
    return q;
}

Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// (b - a) x (c - a); wide, where the renderer's own ints would overflow on far corners.
Wide Cross(FixedPoint a, FixedPoint b, Wide cx, Wide cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// Pixels whose centre lies on an edge belong to the triangle when the edge is a top
// or a left one, so that triangles sharing an edge cover each pixel once.
bool IsTopLeft(FixedPoint a, FixedPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// A corner cut to whole pixels as the renderer cuts it; false for a corner so far off
// (or not a number) that no triangle with it is drawn.
bool ToFixed(float x, float y, FixedPoint& out) {
    constexpr float kFar = 1 << 24;
    if (!(std::abs(x) < kFar) || !(std::abs(y) < kFar)) return false;
    out = {Wide{static_cast<int>(x)} * 2, Wide{static_cast<int>(y)} * 2};
    return true;
}

// A triangle's three edge functions over the pixels it may cover, each positive
// inside whichever way the corners turn.
struct Edges {
    RectInt box;
    Wide area = 0;
    Wide at[3] = {};  // at the centre of the box's top-left pixel
    Wide dx[3] = {}, dy[3] = {};
    Wide bias[3] = {};
};

bool SetUp(const TriangleCorner (&corners)[3], const RectInt& clip, Edges& e) {
    FixedPoint d[3];
    for (int i = 0; i < 3; ++i)
        if (!ToFixed(corners[i].x, corners[i].y, d[i])) return false;
    const Wide area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return false;
    const Wide x0 = std::max<Wide>(std::min({d[0].x, d[1].x, d[2].x}) / 2, clip.x);
    const Wide y0 = std::max<Wide>(std::min({d[0].y, d[1].y, d[2].y}) / 2, clip.y);
    const Wide x1 = std::min<Wide>(std::max({d[0].x, d[1].x, d[2].x}) / 2, clip.x + clip.width);
    const Wide y1 = std::min<Wide>(std::max({d[0].y, d[1].y, d[2].y}) / 2, clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return false;
    e.box = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    const bool clockwise = area > 0;
    const Wide sign = clockwise ? 1 : -1;
    e.area = area * sign;
    const Wide px = 2 * x0 + 1, py = 2 * y0 + 1;
    // Edge i faces corner i: its weight is corner i's share of a point.
    const FixedPoint from[3] = {d[1], d[2], d[0]}, to[3] = {d[2], d[0], d[1]};
    for (int i = 0; i < 3; ++i) {
        e.at[i] = sign * Cross(from[i], to[i], px, py);
        e.dx[i] = sign * -(to[i].y - from[i].y) * 2;
        e.dy[i] = sign * (to[i].x - from[i].x) * 2;
        e.bias[i] = IsTopLeft(from[i], to[i], clockwise) ? 0 : -1;
    }
    return true;
}

// The first and last pixel of a row (from the box's left) inside all three edges,
// whose values at the row's first pixel are `w`; false when the row misses the triangle.
bool RowSpan(const Wide (&w)[3], const Edges& e, int& first, int& last) {
    Wide lo = 0, hi = e.box.width - 1;
    for (int i = 0; i < 3; ++i) {
        const Wide v = w[i] + e.bias[i];  // inside while v + dx * k >= 0
        if (e.dx[i] > 0)
            lo = std::max(lo, CeilDiv(-v, e.dx[i]));
        else if (e.dx[i] < 0)
            hi = std::min(hi, FloorDiv(v, -e.dx[i]));
        else if (v < 0)
            return false;
    }
    if (lo > hi) return false;
    first = static_cast<int>(lo);
    last = static_cast<int>(hi);
    return true;
}

// How a weighted sum of the corners' values, divided by the area, changes from one
// pixel to the next: a whole part and a remainder.
struct Step {
    Wide whole = 0, remainder = 0;
};

Step StepOf(Wide change, Wide divisor) {
    const Wide whole = FloorDiv(change, divisor);
    return {whole, change - whole * divisor};
}

// That sum cut down, stepped one pixel to the right with its remainder: the same
// figure at every pixel as a division.
class RowStepper {
public:
    RowStepper(Wide start, Step step, Wide divisor)
        : q_(FloorDiv(start, divisor)), r_(start - q_ * divisor), step_(step), divisor_(divisor) {}
    int Value() const { return static_cast<int>(q_); }
    void Next() {
        q_ += step_.whole;
        r_ += step_.remainder;
        if (r_ >= divisor_) {
            r_ -= divisor_;
            ++q_;
        }
    }

private:
    Wide q_, r_;
    Step step_;
    Wide divisor_;
};

// A value at each corner, interpolated across the triangle.
struct Interpolant {
    Wide value[3];
    Step step;
    Interpolant(Wide a, Wide b, Wide c, const Wide (&dx)[3], Wide area)
        : value{a, b, c}, step(StepOf(dx[0] * a + dx[1] * b + dx[2] * c, area)) {}
};

// The weights of the three corners at the first pixel of a row's span.
struct RowWeights {
    Wide w[3];
    Wide area;
    RowStepper Of(const Interpolant& v) const {
        return RowStepper(w[0] * v.value[0] + w[1] * v.value[1] + w[2] * v.value[2], v.step, area);
    }
};

// Each pixel's colour between unlike corners.
struct ColourInterpolants {
    Interpolant r, g, b, a;
    ColourInterpolants(const TriangleCorner (&c)[3], const Wide (&dx)[3], Wide area)
        : r(c[0].color.r, c[1].color.r, c[2].color.r, dx, area), g(c[0].color.g, c[1].color.g, c[2].color.g, dx, area),
          b(c[0].color.b, c[1].color.b, c[2].color.b, dx, area), a(c[0].color.a, c[1].color.a, c[2].color.a, dx, area) {}
};

class ColourStepper {
public:
    ColourStepper(const RowWeights& weights, const ColourInterpolants& c)
        : r_(weights.Of(c.r)), g_(weights.Of(c.g)), b_(weights.Of(c.b)), a_(weights.Of(c.a)) {}
    Color32 Value() const {
        return {static_cast<std::uint8_t>(r_.Value()), static_cast<std::uint8_t>(g_.Value()),
                static_cast<std::uint8_t>(b_.Value()), static_cast<std::uint8_t>(a_.Value())};
    }
    void Next() {
        r_.Next();
        g_.Next();
        b_.Next();
        a_.Next();
    }

private:
    RowStepper r_, g_, b_, a_;
};

std::uint32_t ToArgb(Color32 c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

bool Uniform(const TriangleCorner (&c)[3]) { return c[0].color == c[1].color && c[1].color == c[2].color; }

// Visits each row of the triangle with its span, the corners' weights at the span's
// first pixel, and the canvas pixels the span covers.
template <class Span>
void ForEachSpan(const CanvasTarget& target, const Edges& e, Span&& span) {
    Wide w[3] = {e.at[0], e.at[1], e.at[2]};
    for (int y = e.box.y; y < e.box.y + e.box.height; ++y) {
        int first = 0, last = 0;
        if (RowSpan(w, e, first, last)) {
            const RowWeights weights{{w[0] + e.dx[0] * first, w[1] + e.dx[1] * first, w[2] + e.dx[2] * first}, e.area};
            std::uint32_t* pixels = target.pixels.pixels + static_cast<std::ptrdiff_t>(y) * target.pixels.pitch + e.box.x + first;
            span(weights, pixels, last - first + 1);
        }
        for (int i = 0; i < 3; ++i) w[i] += e.dy[i];
    }
}

// Texel coordinates of the corners as the renderer takes them: cut to whole texels,
// the far edge of the texture pulled in by one (the weights reach it), and kept on
// the texture, which the renderer itself does not check.
void TexelCorners(const TexelSource& texture, const TriangleCorner (&c)[3], Wide (&sx)[3], Wide (&sy)[3]) {
    auto cut = [](float v, int size) {
        const float texel = v * static_cast<float>(size);
        return std::isfinite(texel) ? static_cast<Wide>(std::clamp(texel, -1.0f, static_cast<float>(size))) : Wide{0};
    };
    for (int i = 0; i < 3; ++i) {
        sx[i] = cut(c[i].u, texture.width);
        sy[i] = cut(c[i].v, texture.height);
    }
    auto pullIn = [](Wide (&s)[3], int size) {
        const Wide low = std::min({s[0], s[1], s[2]}), high = std::max({s[0], s[1], s[2]});
        for (Wide& v : s) {
            if (high > low && v == high) --v;
            v = std::clamp<Wide>(v, 0, size - 1);
        }
    };
    pullIn(sx, texture.width);
    pullIn(sy, texture.height);
}

}  // namespace

void CanvasTriangles::Reserve(int count) {
    // Grown only: a resize to each row's width would clear the new part of it every time.
    if (row_.size() < static_cast<std::size_t>(count)) row_.resize(static_cast<std::size_t>(count));
}

void CanvasTriangles::Fill(const CanvasTarget& target, const TriangleCorner (&corners)[3], bool blend) {
    Edges e;
    if (!SetUp(corners, target.clip, e)) return;
    const bool uniform = Uniform(corners);
    const std::uint32_t colour = ToArgb(corners[0].color);
    const ColourInterpolants colours(corners, e.dx, e.area);
    ForEachSpan(target, e, [&](const RowWeights& weights, std::uint32_t* pixels, int count) {
        if (uniform && !blend) {
            std::fill(pixels, pixels + count, colour);
            return;
        }
        Reserve(count);
        if (uniform) {
            std::fill(row_.begin(), row_.begin() + count, colour);
        } else {
            ColourStepper stepper(weights, colours);
            for (int k = 0; k < count; ++k, stepper.Next()) row_[k] = ToArgb(stepper.Value());
        }
        if (blend)
            BlendSpanOver(row_.data(), pixels, count);
        else
            std::copy(row_.begin(), row_.begin() + count, pixels);
    });
}

void CanvasTriangles::Copy(const CanvasTarget& target, const TexelSource& texture, const TriangleCorner (&corners)[3]) {
    if (!texture.texels || texture.width <= 0 || texture.height <= 0) return;
    Edges e;
    if (!SetUp(corners, target.clip, e)) return;
    Wide sx[3], sy[3];
    TexelCorners(texture, corners, sx, sy);
    const bool uniform = Uniform(corners);
    const Color32 c = uniform ? corners[0].color : Color32{};
    const std::uint8_t tint[4] = {c.r, c.g, c.b, c.a};
    const Interpolant su(sx[0], sx[1], sx[2], e.dx, e.area), sv(sy[0], sy[1], sy[2], e.dx, e.area);
    const ColourInterpolants colours(corners, e.dx, e.area);
    ForEachSpan(target, e, [&](const RowWeights& weights, std::uint32_t* pixels, int count) {
        Reserve(count);
        RowStepper u = weights.Of(su), v = weights.Of(sv);
        for (int k = 0; k < count; ++k) {
            row_[k] = texture.texels[static_cast<std::ptrdiff_t>(v.Value()) * texture.pitch + u.Value()];
            u.Next();
            v.Next();
        }
        if (!uniform) {
            // Each texel tinted by its own colour; the blend below then tints by white.
            ColourStepper stepper(weights, colours);
            for (int k = 0; k < count; ++k, stepper.Next()) {
                const Color32 m = stepper.Value();
                const std::uint32_t t = row_[k];
                row_[k] = (Div255((t >> 24) * m.a) << 24) | (Div255(((t >> 16) & 255u) * m.r) << 16) |
                          (Div255(((t >> 8) & 255u) * m.g) << 8) | Div255((t & 255u) * m.b);
            }
        }
        BlendSpanTinted(row_.data(), pixels, count, tint);
    });
}

namespace {

// The rows of `rect` inside the clip, each as its first pixel and its width.
template <class Row>
void ForEachRow(const CanvasTarget& target, const RectInt& rect, Row&& row) {
    const RectInt& clip = target.clip;
    const int x0 = std::max(clip.x, rect.x), y0 = std::max(clip.y, rect.y);
    const int x1 = std::min(clip.x + clip.width, rect.x + rect.width);
    const int y1 = std::min(clip.y + clip.height, rect.y + rect.height);
    for (int y = y0; y < y1 && x0 < x1; ++y)
        row(target.pixels.pixels + static_cast<std::ptrdiff_t>(y) * target.pixels.pitch + x0, x1 - x0);
}

}  // namespace

void CanvasTriangles::FillRectangle(const CanvasTarget& target, const RectInt& rect, Color32 colour) {
    const std::uint32_t argb = ToArgb(colour);
    ForEachRow(target, rect, [&](std::uint32_t* pixels, int count) { std::fill(pixels, pixels + count, argb); });
}

void CanvasTriangles::BlendRectangle(const CanvasTarget& target, const RectInt& rect, Color32 colour) {
    ForEachRow(target, rect, [&](std::uint32_t* pixels, int count) { BlendSpanColour(colour, pixels, count); });
}

}  // namespace engine
