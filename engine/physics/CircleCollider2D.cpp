/*
 * Adds one circle whose centre goes through the full transform while its radius is only scaled;
 * SetRadius rebuilds the shape at once.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeSink.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, ShapeSink& sink) const {
    sink.AddCircle(toBody.Apply(Offset()), radius_ * toBody.MaxScale());
}

void CircleCollider2D::ReadShape(const nlohmann::json& fields, TemplateReader& reader) {
    radius_ = reader.Get<float>(fields, "radius", radius_);
}

}  // namespace engine
