#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace TarnGame {

// Sets, once when it starts, how its canvas scaler blends between matching the
// reference width and height: width on screens as narrow as 4:3, height on screens
// as wide as the reference, in proportion between.
class ScreenAdaptation : public engine::ComponentT<ScreenAdaptation> {
public:
    static constexpr float kNarrowRatio = 1.3333334f;
    // The blend for a screen of width-to-height `ratio` and a reference of `referenceRatio`.
    static float MatchFor(float ratio, float referenceRatio);
    void Start() override;
};

// The same for canvases that flip to matching height only on screens wider than 1.7838541.
class UIAdapt : public engine::ComponentT<UIAdapt> {
public:
    static constexpr float kWideRatio = 1.7838541f;
    static float MatchFor(float ratio) { return ratio < kWideRatio ? 0.0f : 1.0f; }
    void Start() override;
};

// The logical screen's width-to-height ratio.
float ScreenAspect();

}  // namespace TarnGame
