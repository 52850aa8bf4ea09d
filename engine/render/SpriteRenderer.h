#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its node, around the sprite's pivot, tinted and optionally mirrored.
class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer>, public IColorTarget {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) override { color_ = color; }
    glm::vec4 GetColor() const override { return color_; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    void Draw(DrawContext& context) override;
    // Fields: sprite (resource path), color, flipX, flipY, sortingLayer, sortingOrder.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    std::shared_ptr<Sprite> sprite_;
    glm::vec4 color_{1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
