#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size);

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const override;
    // "size": [w, h]
    void ReadShape(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
