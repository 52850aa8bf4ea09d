#pragma once
#include <array>
#include <cstdint>

namespace skeleton {

// How a value moves from one key to the next.
enum class CurveType : std::uint8_t { Linear, Stepped, Bezier };

// The easing of one key: linear, stepped (hold until the next key) or a cubic
// bezier from (0,0) to (1,1) with two control points, sampled once at load.
struct Curve {
    static constexpr int kSamples = 10;

    CurveType type = CurveType::Linear;
    // Points along the bezier, x and y interleaved, excluding (0,0) and (1,1).
    std::array<float, kSamples * 2> samples{};

    static Curve Bezier(float cx1, float cy1, float cx2, float cy2);
    // The eased fraction for a fraction `x` of the way between two keys.
    float Ease(float x) const;
};

}  // namespace skeleton
