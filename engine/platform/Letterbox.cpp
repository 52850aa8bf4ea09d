/*
 * Converts positions between window pixels and the logical screen, flipping y on the way.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>

namespace engine {

LetterboxMapping LetterboxMapping::ForWindow(int width, int height) {
    LetterboxMapping mapping;
    // At least 1, so the scale stays above zero and WindowToLogical can divide by it.
    mapping.windowWidth = std::max(width, 1);
    mapping.windowHeight = std::max(height, 1);
    const float w = static_cast<float>(mapping.windowWidth);
    const float h = static_cast<float>(mapping.windowHeight);
    // The tighter side decides: a 1280 x 960 window gives scale 1 and bars of 120 at top and
    // bottom.
    mapping.scale = std::min(w / LogicalScreen::kWidth, h / LogicalScreen::kHeight);
    mapping.offsetX = (w - LogicalScreen::kWidth * mapping.scale) * 0.5f;
    mapping.offsetY = (h - LogicalScreen::kHeight * mapping.scale) * 0.5f;
    return mapping;
}

glm::vec2 LetterboxMapping::WindowToLogical(glm::vec2 window) const {
    return {(window.x - offsetX) / scale, LogicalScreen::kHeight - (window.y - offsetY) / scale};
}

glm::vec2 LetterboxMapping::LogicalToWindow(glm::vec2 logical) const {
    return {offsetX + logical.x * scale, offsetY + (LogicalScreen::kHeight - logical.y) * scale};
}

}  // namespace engine
