/*
 * Builds sprites over a shared texture and turns their texel rectangles into texture coordinates
 * for drawing.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

// Scales of zero or less fall back to defaults, because PixelSize and WorldSize divide by them.
Sprite::Sprite(std::shared_ptr<Texture> texture, RectInt rect, glm::vec2 pivot, float pixelsPerUnit, std::string name,
               float texelsPerPixel)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit),
      name_(std::move(name)),
      texelsPerPixel_(texelsPerPixel > 0.0f ? texelsPerPixel : 1.0f) {}

std::shared_ptr<Sprite> Sprite::WholeTexture(std::shared_ptr<Texture> texture, std::string name) {
    // The size is read before the texture is moved from; the texture must not be null.
    const RectInt rect{0, 0, texture->Width(), texture->Height()};
    return std::make_shared<Sprite>(std::move(texture), rect, glm::vec2(0.5f), kDefaultPixelsPerUnit, std::move(name));
}

glm::vec2 Sprite::UvTopLeft() const {
    // At least 1, so an empty texture does not divide by zero. A rectangle at x = 64 in a 256-wide
    // texture starts at u = 0.25.
    const glm::vec2 size(std::max(texture_->Width(), 1), std::max(texture_->Height(), 1));
    return glm::vec2(rect_.x, rect_.y) / size;
}

glm::vec2 Sprite::UvBottomRight() const {
    const glm::vec2 size(std::max(texture_->Width(), 1), std::max(texture_->Height(), 1));
    return glm::vec2(rect_.x + rect_.width, rect_.y + rect_.height) / size;
}

}  // namespace engine
