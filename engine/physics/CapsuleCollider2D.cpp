/*
 * Builds a capsule from two circles and a rectangle, or from a single circle when the size leaves
 * no straight part. The size and direction setters rebuild the shape at once, while ReadShape
 * leaves that to Collider2D::Read.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "engine/physics/ShapeSink.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

void CapsuleCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

// Two end circles and the rectangle between their centres.
void CapsuleCollider2D::BuildShapes(const Affine2D& toBody, ShapeSink& sink) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float radius = (vertical ? size_.x : size_.y) * 0.5f;
    // Distance from the centre to each end circle's centre. A vertical 0.5 by 1 gives radius 0.25
    // and half 0.25; a vertical 2 by 1 gives radius 1 and -0.5, raised to 0, so it becomes a
    // circle of radius 1.
    const float half = std::max(0.0f, (vertical ? size_.y : size_.x) * 0.5f - radius);
    const glm::vec2 axis = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
    const glm::vec2 side = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
    const glm::vec2 o = Offset();
    const float scaledRadius = radius * toBody.MaxScale();
    // Without a straight part the rectangle would have no area, so it is left out.
    if (half <= 0.0f) {
        sink.AddCircle(toBody.Apply(o), scaledRadius);
        return;
    }
    sink.AddCircle(toBody.Apply(o + axis * half), scaledRadius);
    sink.AddCircle(toBody.Apply(o - axis * half), scaledRadius);
    const glm::vec2 corners[4] = {toBody.Apply(o - axis * half - side * radius), toBody.Apply(o - axis * half + side * radius),
                                  toBody.Apply(o + axis * half + side * radius), toBody.Apply(o + axis * half - side * radius)};
    sink.AddPolygon(corners);
}

void CapsuleCollider2D::ReadShape(const nlohmann::json& fields, TemplateReader& reader) {
    size_ = reader.Vec2(fields, "size", size_);
    // The current direction is the default, so a template without the field leaves it as it was.
    const std::string direction = reader.Get<std::string>(fields, "direction", direction_ == CapsuleDirection2D::Vertical ? "Vertical" : "Horizontal");
    if (direction == "Vertical") {
        direction_ = CapsuleDirection2D::Vertical;
    } else if (direction == "Horizontal") {
        direction_ = CapsuleDirection2D::Horizontal;
    } else {
        reader.Fail("direction must be Vertical or Horizontal, not '" + direction + "'");
    }
}

}  // namespace engine
