#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A rectangle of `size` with its two ends rounded off along `direction`. A
// capsule no longer than it is wide is a circle.
class CapsuleCollider2D : public ComponentT<CapsuleCollider2D, Collider2D> {
public:
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const override;
    // "size": [w, h], "direction": "Vertical" or "Horizontal"
    void ReadShape(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    glm::vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
