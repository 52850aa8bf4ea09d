/*
 * Turns a centred rectangle into one polygon by carrying its four corners through the node-to-body
 * transform, so rotation, scale and mirroring all show in the shape. A new size from SetSize
 * rebuilds the shape at once.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeSink.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, ShapeSink& sink) const {
    const glm::vec2 h = size_ * 0.5f;
    const glm::vec2 o = Offset();
    const glm::vec2 corners[4] = {toBody.Apply(o + glm::vec2(-h.x, -h.y)), toBody.Apply(o + glm::vec2(h.x, -h.y)),
                                  toBody.Apply(o + glm::vec2(h.x, h.y)), toBody.Apply(o + glm::vec2(-h.x, h.y))};
    sink.AddPolygon(corners);
}

void BoxCollider2D::ReadShape(const nlohmann::json& fields, TemplateReader& reader) {
    size_ = reader.Vec2(fields, "size", size_);
}

}  // namespace engine
