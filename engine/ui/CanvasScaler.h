#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// How big a canvas's units are on the screen. With ScaleWithScreenSize the canvas
// keeps the reference resolution's layout on any screen: matchWidthOrHeight blends
// (in log space, so that halving and doubling weigh the same) between scaling to
// the screen's width (0) and to its height (1); Expand and Shrink pick the smaller
// or larger of the two scales instead. ConstantPixelSize uses scaleFactor as it is.
class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }

    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFactorFor(glm::vec2 screenSize) const;

    // Fields: uiScaleMode ("ConstantPixelSize"/"ScaleWithScreenSize"), referenceResolution,
    // screenMatchMode ("MatchWidthOrHeight"/"Expand"/"Shrink"), matchWidthOrHeight, scaleFactor.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1280.0f, 720.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
