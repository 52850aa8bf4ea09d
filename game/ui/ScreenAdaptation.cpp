/*
 * Turns the screen's shape into the width-or-height blend of the canvas scaler on the same node.
 * Both components do this once, in Start, so a later change of screen size doesn't reach the
 * scaler.
 */
#include "game/ui/ScreenAdaptation.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiModule.h"

namespace TarnGame {

float ScreenAspect() {
    const glm::vec2 size = engine::UiModule::ScreenSizeOrDefault();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

float ScreenAdaptation::MatchFor(float ratio, float referenceRatio) {
    if (ratio >= referenceRatio) return 1.0f;
    if (ratio <= kNarrowRatio) return 0.0f;
    // The two returns above leave referenceRatio greater than kNarrowRatio here, so the divisor is
    // positive. A 1.5 screen against a 1.7778 reference gives 0.1667 / 0.4444, about 0.375.
    return (ratio - kNarrowRatio) / (referenceRatio - kNarrowRatio);
}

void ScreenAdaptation::Start() {
    auto* scaler = GetNode()->GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const glm::vec2 reference = scaler->ReferenceResolution();
    scaler->SetMatchWidthOrHeight(MatchFor(ScreenAspect(), reference.y > 0.0f ? reference.x / reference.y : 1.0f));
}

void UIAdapt::Start() {
    if (auto* scaler = GetNode()->GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(MatchFor(ScreenAspect()));
}

}  // namespace TarnGame
