/*
 * Has the draw context pixelate the picture, with the block size rounded to a whole number.
 */
#include "engine/ui/ScreenPixelate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

// NaN, infinity and sizes under 1 become 1, so rounding cannot give a block of 0.
void ScreenPixelate::SetBlockSize(float size) { blockSize_ = std::max(1.0f, std::isfinite(size) ? size : 1.0f); }

void ScreenPixelate::DrawGraphic(DrawContext& context, const glm::mat4&) {
    context.Pixelate(static_cast<int>(std::lround(blockSize_)));
}

void ScreenPixelate::Read(const nlohmann::json& fields, TemplateReader& reader) {
    SetBlockSize(reader.Get<float>(fields, "blockSize", blockSize_));
}

}  // namespace engine
