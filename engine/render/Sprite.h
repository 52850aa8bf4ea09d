#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

namespace engine {

// A rectangle in pixels.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

// A picture cut from a texture. Loaded by resource path: "Sprites/Icons" names
// the PNG Resources/Sprites/Icons.png, "Sprites/Units/Archer" the sprite "Archer" of
// the vector atlas Resources/Sprites/Units.json.
class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // `rect` is in texture pixels from the texture's top-left; `pivot` is a fraction
    // of the rectangle from its bottom-left ((0.5, 0.5) is the centre).
    // `texelsPerPixel`: the texels of the rectangle that make one of its pixels (art
    // drawn for a denser screen holds 2 x 2 texels a pixel); its size and pivot are
    // in pixels whatever its texels.
    Sprite(std::shared_ptr<Texture> texture, RectInt rect, glm::vec2 pivot = glm::vec2(0.5f),
           float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {}, float texelsPerPixel = 1.0f);
    // A sprite showing the whole texture.
    static std::shared_ptr<Sprite> WholeTexture(std::shared_ptr<Texture> texture, std::string name = {});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // In texels.
    const RectInt& Rect() const { return rect_; }
    float TexelsPerPixel() const { return texelsPerPixel_; }
    // Its atlas drew it again at another density: the same picture in other texels.
    void Redrawn(RectInt rect, float texelsPerPixel) {
        rect_ = rect;
        texelsPerPixel_ = texelsPerPixel;
    }
    glm::vec2 PixelSize() const { return glm::vec2(rect_.width, rect_.height) / texelsPerPixel_; }
    glm::vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The size in world units.
    glm::vec2 WorldSize() const { return PixelSize() / pixelsPerUnit_; }
    // The corners of its quad in local world units around the pivot (y up).
    glm::vec2 LocalMin() const { return -pivot_ * WorldSize(); }
    glm::vec2 LocalMax() const { return (glm::vec2(1.0f) - pivot_) * WorldSize(); }
    // Texture coordinates (0-1, from the texture's top-left) of the rectangle's top-left and bottom-right.
    glm::vec2 UvTopLeft() const;
    glm::vec2 UvBottomRight() const;

private:
    std::shared_ptr<Texture> texture_;
    RectInt rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
    float texelsPerPixel_;
};

}  // namespace engine
