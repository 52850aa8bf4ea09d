/*
 * Turns a screen size into pixels per canvas unit, using settings that Read takes from a template.
 * ScaleFactorFor changes no state, so a new screen size only needs another call. Read reports a
 * resolution or factor that isn't positive, while the setters store whatever they are given.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/TemplateReader.h"
#include "engine/ui/UiRead.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Keeps zero out of the division and the logarithms below; a screen of zero width gives 1.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    const glm::vec2 ratio = screenSize / referenceResolution_;
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(match_, 0.0f, 1.0f);
    // A 2560x720 screen over 1280x720 has ratios 2 and 1; a match of 0.5 gives 1 * 0.5 + 0 * 0.5 =
    // 0.5, and 2^0.5 is about 1.41.
    const float logScale = std::log2(ratio.x) * (1.0f - match) + std::log2(ratio.y) * match;
    return std::exp2(logScale);
}

void CanvasScaler::Read(const nlohmann::json& fields, TemplateReader& reader) {
    scaleMode_ = ReadEnum(reader, fields, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, scaleMode_);
    referenceResolution_ = reader.Vec2(fields, "referenceResolution", referenceResolution_);
    matchMode_ = ReadEnum(reader, fields, "screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"}, matchMode_);
    match_ = reader.Get<float>(fields, "matchWidthOrHeight", match_);
    scaleFactor_ = reader.Get<float>(fields, "scaleFactor", scaleFactor_);
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
        reader.Fail("field 'referenceResolution' must be positive");
    if (scaleFactor_ <= 0.0f) reader.Fail("field 'scaleFactor' must be positive");
}

}  // namespace engine
