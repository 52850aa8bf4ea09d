#pragma once
#include <memory>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/QuadCopy.h"

namespace engine {

// A sprite (or, without one, a plain colour) stretched over its node's rectangle.
// Filled, it shows only fillAmount of itself, cut horizontally, vertically or by a
// sweep around the centre. preserveAspect shrinks the picture to the sprite's
// proportions inside the rectangle, keeping the pivot's place.
class Image : public ComponentT<Image, Graphic>, public IFillTarget {
public:
    enum class Type { Simple, Filled };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    // A new sprite counts as a layout change: a layout group may size the image to it.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type ImageType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fill_.method; }
    void SetFillMethod(FillMethod method) { fill_.method = method; }
    int FillOrigin() const { return fill_.origin; }
    void SetFillOrigin(int origin) { fill_.origin = origin; }
    float FillAmount() const { return fill_.amount; }
    // Kept within 0-1.
    void SetFillAmount(float amount) override;
    float GetFillAmount() const override { return fill_.amount; }
    bool FillClockwise() const { return fill_.clockwise; }
    void SetFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, the
    // canvas's reference; a sprite of 200 pixels per unit shows at half its pixels).
    void SetNativeSize();
    // The triangles it draws, in its node's local space (white; the colour is a tint).
    void BuildGeometry(std::vector<MeshVertex>& vertices, std::vector<int>& indices) const;
    // The rectangle the picture covers: the node's, or less with preserveAspect.
    UiRect DrawnRect() const;

    glm::vec2 PreferredSize() override;
    void DrawGraphic(DrawContext& context, const glm::mat4& toWorld) override;
    // Fields: sprite (resource path), color, raycastTarget, imageType ("Simple"/"Filled"),
    // fillMethod ("Horizontal"/"Vertical"/"Radial360"), fillOrigin, fillAmount,
    // fillClockwise, preserveAspect.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    // Draws the geometry just built through the graphic's plain copy when it is one
    // upright rectangle that can be drawn so; false when the mesh is the one to draw.
    bool DrawAsCopy(DrawContext& context, const Texture& texture, const glm::mat4& toWorld, const glm::vec4& color);

    std::shared_ptr<Sprite> sprite_;
    QuadCopy copy_;
    Type type_ = Type::Simple;
    FillSettings fill_;
    bool preserveAspect_ = false;
    // Reused between frames.
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
