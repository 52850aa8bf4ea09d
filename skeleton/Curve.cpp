/*
 * Builds bezier easings as a table of points and reads them back. Bezier fills the table at t =
 * 1/11 to 10/11; Ease then walks it and interpolates linearly inside the segment holding x, with
 * (0,0) and (1,1) as unstored ends.
 */
#include "skeleton/Curve.h"

#include <algorithm>

namespace skeleton {

Curve Curve::Bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.type = CurveType::Bezier;
    // The control x values are clamped so that x grows along the curve and a
    // fraction maps to exactly one point.
    cx1 = std::clamp(cx1, 0.0f, 1.0f);
    cx2 = std::clamp(cx2, 0.0f, 1.0f);
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(kSamples + 1);
        const float u = 1.0f - t;
        const float b1 = 3.0f * u * u * t;
        const float b2 = 3.0f * u * t * t;
        const float b3 = t * t * t;
        curve.samples[i * 2] = b1 * cx1 + b2 * cx2 + b3;
        curve.samples[i * 2 + 1] = b1 * cy1 + b2 * cy2 + b3;
    }
    return curve;
}

float Curve::Ease(float x) const {
    switch (type) {
        case CurveType::Linear:
            return x;
        case CurveType::Stepped:
            return 0.0f;
        case CurveType::Bezier:
            break;
    }
    float prevX = 0.0f;
    float prevY = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
        const float sx = samples[i * 2];
        const float sy = samples[i * 2 + 1];
        if (x <= sx) {
            if (sx <= prevX) return sy;
            // Between samples (0.2, 0.1) and (0.4, 0.5), x = 0.3 gives 0.1 + 0.4 * 0.1 / 0.2 =
            // 0.3.
            return prevY + (sy - prevY) * (x - prevX) / (sx - prevX);
        }
        prevX = sx;
        prevY = sy;
    }
    // A last sample at x = 1 would leave a zero-width segment to divide by.
    if (prevX >= 1.0f) return 1.0f;
    return prevY + (1.0f - prevY) * (x - prevX) / (1.0f - prevX);
}

}  // namespace skeleton
