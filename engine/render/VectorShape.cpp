/*
 * Turns the JSON description of a shape into polygons and paints, and evaluates those paints at a
 * point. ParseVectorShape picks a contour builder by the shape's type, flattens curves into short
 * straight segments, then reads fill, outline and opacity. The small readers at the top check each
 * value and throw through Fail, passing along a `where` text that grows more precise on the way
 * down, so the error names the exact segment or gradient. Nothing here draws.
 */
#include "engine/render/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonNumber.h"
#include "engine/render/Color.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr float kPi = std::numbers::pi_v<float>;

// Being noreturn, it lets the checks below go straight on to use the value they have just tested.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ContentError(where + ": " + what); }

// The reference points into `shape`, so it is good only while that object lives.
const json& Field(const json& shape, const char* key, const std::string& where) {
    auto it = shape.find(key);
    if (it == shape.end()) Fail(where, std::string("missing '") + key + "'");
    return *it;
}

// The range is tested before the conversion, since converting a double beyond float's range is
// undefined in C++. Later arithmetic can count on finite input.
float Number(const json& value, const std::string& where, const char* what) {
    if (!value.is_number()) Fail(where, std::string("'") + what + "' must be a number");
    if (!FitsIn<float>(value)) Fail(where, std::string("'") + what + "' must be finite");
    const float number = value.get<float>();
    if (!std::isfinite(number)) Fail(where, std::string("'") + what + "' must be finite");
    return number;
}

float NumberField(const json& shape, const char* key, const std::string& where) {
    return Number(Field(shape, key, where), where, key);
}

float PositiveField(const json& shape, const char* key, const std::string& where) {
    const float value = NumberField(shape, key, where);
    if (value <= 0.0f) Fail(where, std::string("'") + key + "' must be positive");
    return value;
}

glm::vec2 Point(const json& value, const std::string& where, const char* what) {
    if (!value.is_array() || value.size() != 2) Fail(where, std::string("'") + what + "' must be [x, y]");
    return {Number(value[0], where, what), Number(value[1], where, what)};
}

// Points along an elliptical arc from angle a0 to a1 (radians), end included.
void Arc(Contour& out, glm::vec2 centre, glm::vec2 radii, float a0, float a1) {
    // A quarter turn at radius 10 gives 1.571 * 10 / 2 = 7.85, rounded up to 8 segments and so 9
    // points. An ellipse is measured by its longer radius.
    const float span = std::abs(a1 - a0);
    const float radius = std::max(radii.x, radii.y);
    // About one segment per 2 pixels of arc keeps edges smooth at sprite sizes.
    const int segments = std::clamp(static_cast<int>(std::ceil(span * radius / 2.0f)), 2, 256);
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
    }
}

// Contours leave their closing edge implied. At radius 10 the full turn makes 32 segments and 33
// points, of which 32 are kept.
Contour Ellipse(glm::vec2 centre, glm::vec2 radii) {
    Contour out;
    Arc(out, centre, radii, 0.0f, 2.0f * kPi);
    out.pop_back();  // the closing point repeats the first
    return out;
}

Contour RoundedRect(glm::vec2 min, glm::vec2 size, float radius) {
    // Capped at half the shorter side so that opposite corners cannot overlap: a 10 x 40 box with
    // radius 8 gets 5, and its short ends become half circles.
    radius = std::min({radius, size.x * 0.5f, size.y * 0.5f});
    const glm::vec2 max = min + size;
    if (radius <= 0.0f) return {min, {max.x, min.y}, max, {min.x, max.y}};
    Contour out;
    // The corners run counter-clockwise with y up, from the bottom right, the same way round as
    // the plain rectangle above. The straight sides are just the gaps between one arc's last point
    // and the next arc's first.
    Arc(out, {max.x - radius, min.y + radius}, glm::vec2(radius), -0.5f * kPi, 0.0f);
    Arc(out, {max.x - radius, max.y - radius}, glm::vec2(radius), 0.0f, 0.5f * kPi);
    Arc(out, {min.x + radius, max.y - radius}, glm::vec2(radius), 0.5f * kPi, kPi);
    Arc(out, {min.x + radius, min.y + radius}, glm::vec2(radius), kPi, 1.5f * kPi);
    return out;
}

// One segment per 3 pixels, within 4 to 64: a length of 30 gives 10.
int CurveSegments(float length) { return std::clamp(static_cast<int>(std::ceil(length / 3.0f)), 4, 64); }

Contour Path(const json& shape, const std::string& where) {
    Contour out{Point(Field(shape, "start", where), where, "start")};
    const json& segments = Field(shape, "segments", where);
    if (!segments.is_array() || segments.empty()) Fail(where, "'segments' must be a non-empty list");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const json& segment = segments[i];
        const std::string at = where + ", segment " + std::to_string(i);
        // A copy, not a reference: the push_back calls below may move the contour's storage while
        // the curve still needs its start.
        const glm::vec2 p0 = out.back();
        // Exactly one key is required, as only the first is read below.
        if (!segment.is_object() || segment.size() != 1) Fail(at, "a segment is one of {\"line\"}, {\"quad\"}, {\"cubic\"}");
        const std::string kind = segment.begin().key();
        const json& values = segment.begin().value();
        std::vector<float> v;
        if (!values.is_array()) Fail(at, "'" + kind + "' must be a list of numbers");
        for (const json& n : values) v.push_back(Number(n, at, kind.c_str()));
        if (kind == "line" && v.size() == 2) {
            out.push_back({v[0], v[1]});
        } else if (kind == "quad" && v.size() == 4) {
            const glm::vec2 c{v[0], v[1]}, p{v[2], v[3]};
            // The path through the control point is never shorter than the curve, so it serves as
            // a cheap upper estimate. From (0,0) by (10,0) to (10,10) it is 20 long, which gives 7
            // segments.
            const int n = CurveSegments(glm::distance(p0, c) + glm::distance(c, p));
            // Starts at 1 because p0 is already in the contour. The last step has t = 1 and u = 0,
            // so it lands on p and the next segment continues from there.
            for (int k = 1; k <= n; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
                out.push_back(u * u * p0 + 2.0f * u * t * c + t * t * p);
            }
        } else if (kind == "cubic" && v.size() == 6) {
            const glm::vec2 c1{v[0], v[1]}, c2{v[2], v[3]}, p{v[4], v[5]};
            // Measured as for the quad, along both control points.
            const int n = CurveSegments(glm::distance(p0, c1) + glm::distance(c1, c2) + glm::distance(c2, p));
            for (int k = 1; k <= n; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
                out.push_back(u * u * u * p0 + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * p);
            }
        } else {
            Fail(at, "expected line [x, y], quad [cx, cy, x, y] or cubic [c1x, c1y, c2x, c2y, x, y], got '" + kind +
                         "' with " + std::to_string(v.size()) + " numbers");
        }
    }
    return out;
}

// An object with a 'gradient' key is a gradient; anything else is left to ParseColor to accept or
// refuse.
Paint ParsePaint(const json& value, const std::string& where) {
    Paint paint;
    if (value.is_object() && value.contains("gradient")) {
        const json& g = value.at("gradient");
        const std::string at = where + ", gradient";
        paint.kind = Paint::Kind::LinearGradient;
        paint.from = Point(Field(g, "from", at), at, "from");
        paint.to = Point(Field(g, "to", at), at, "to");
        const json& stops = Field(g, "stops", at);
        // Paint::At reads the first and last stop without checking, so a gradient must not leave
        // here without stops.
        if (!stops.is_array() || stops.size() < 2) Fail(at, "needs two or more stops");
        for (const json& stop : stops) {
            if (!stop.is_array() || stop.size() != 2) Fail(at, "a stop is [offset, colour]");
            GradientStop s{Number(stop[0], at, "offset"), ParseColor(stop[1], at)};
            if (s.offset < 0.0f || s.offset > 1.0f) Fail(at, "stop offsets lie in 0-1");
            // Equal offsets are allowed and make a hard edge between two colours.
            if (!paint.stops.empty() && s.offset < paint.stops.back().offset) Fail(at, "stop offsets must ascend");
            paint.stops.push_back(s);
        }
        return paint;
    }
    paint.kind = Paint::Kind::Solid;
    paint.color = ParseColor(value, where);
    return paint;
}

}  // namespace

// Projects the point on the from-to axis and blends the stops around it. With an axis from (0,0)
// to (10,0), the point (2.5,7) gives t = 25 / 100 = 0.25. Points beyond either end take the end
// colours, and an axis of no length counts as t = 0. A paint of kind None still returns its
// colour, so ask Visible() first.
glm::vec4 Paint::At(glm::vec2 point) const {
    if (kind != Kind::LinearGradient) return color;
    const glm::vec2 axis = to - from;
    const float length2 = glm::dot(axis, axis);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(point - from, axis) / length2, 0.0f, 1.0f) : 0.0f;
    if (t <= stops.front().offset) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // The first stop at or past t ends the interval, which relies on ascending offsets. Where
        // two stops share an offset, t exactly there takes the earlier colour and anything beyond
        // starts from the later one.
        if (t <= stops[i].offset) {
            const float span = stops[i].offset - stops[i - 1].offset;
            const float f = span > 0.0f ? (t - stops[i - 1].offset) / span : 1.0f;
            return glm::mix(stops[i - 1].color, stops[i].color, f);
        }
    }
    return stops.back().color;
}

VectorShape ParseVectorShape(const json& shape, const std::string& where) {
    if (!shape.is_object()) Fail(where, "a shape must be an object");
    auto typeIt = shape.find("type");
    if (typeIt == shape.end() || !typeIt->is_string()) Fail(where, "missing 'type'");
    const std::string type = typeIt->get<std::string>();
    const std::string at = where + " (" + type + ")";
    VectorShape out;
    if (type == "rect" || type == "roundedRect") {
        const glm::vec2 min{NumberField(shape, "x", at), NumberField(shape, "y", at)};
        const glm::vec2 size{PositiveField(shape, "width", at), PositiveField(shape, "height", at)};
        // A plain rect passes radius 0, which RoundedRect answers with four corners.
        const float radius = type == "roundedRect" ? PositiveField(shape, "radius", at) : 0.0f;
        out.contours.push_back(RoundedRect(min, size, radius));
    } else if (type == "circle") {
        const float r = PositiveField(shape, "radius", at);
        out.contours.push_back(Ellipse(Point(Field(shape, "center", at), at, "center"), glm::vec2(r)));
    } else if (type == "ellipse") {
        const glm::vec2 radii = Point(Field(shape, "radii", at), at, "radii");
        if (radii.x <= 0.0f || radii.y <= 0.0f) Fail(at, "'radii' must be positive");
        out.contours.push_back(Ellipse(Point(Field(shape, "center", at), at, "center"), radii));
    } else if (type == "polygon") {
        const json& points = Field(shape, "points", at);
        if (!points.is_array() || points.size() < 3) Fail(at, "'points' needs three or more [x, y]");
        Contour contour;
        for (const json& p : points) contour.push_back(Point(p, at, "points"));
        out.contours.push_back(std::move(contour));
    } else if (type == "path") {
        out.contours.push_back(Path(shape, at));
        // Only a path can be open; the other types keep the default, true.
        out.closed = shape.value("closed", true);
    } else {
        Fail(where, "unknown shape type '" + type + "'");
    }
    // The fill of an open path is skipped without being parsed, so an open path with a fill but no
    // outline is refused below.
    if (auto it = shape.find("fill"); it != shape.end() && out.closed) out.fill = ParsePaint(*it, at + ", fill");
    if (auto it = shape.find("outline"); it != shape.end()) {
        out.outline = ParsePaint(*it, at + ", outline");
        out.outlineWidth = shape.contains("outlineWidth") ? PositiveField(shape, "outlineWidth", at) : 1.0f;
    }
    // Clamped, not refused: 1.5 becomes 1.
    if (shape.contains("opacity")) out.opacity = std::clamp(NumberField(shape, "opacity", at), 0.0f, 1.0f);
    if (!out.fill.Visible() && !out.outline.Visible()) Fail(at, "has neither 'fill' nor 'outline'");
    return out;
}

// Scales about the origin and works on a copy. Curves are not flattened again, so their segments
// grow with the factor. Opacity, colours and stop offsets do not depend on size and stay.
VectorShape ScaledShape(const VectorShape& shape, float factor) {
    VectorShape scaled = shape;
    for (Contour& contour : scaled.contours)
        for (glm::vec2& point : contour) point *= factor;
    // Both gradient ends move with the points, so each point keeps its colour: 2.5 on an axis of
    // 10 and 5 on an axis of 20 both give t = 0.25.
    for (Paint* paint : {&scaled.fill, &scaled.outline}) {
        paint->from *= factor;
        paint->to *= factor;
    }
    scaled.outlineWidth *= factor;
    return scaled;
}

}  // namespace engine
