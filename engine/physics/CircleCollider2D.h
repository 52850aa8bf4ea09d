#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` around the offset; under uneven scale it takes the larger axis.
class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const override;
    // "radius": r
    void ReadShape(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
