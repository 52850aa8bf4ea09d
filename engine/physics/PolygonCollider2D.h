#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A closed outline of points (local units, moved by the offset). Convex
// outlines of up to eight points are one shape; others are cut into triangles,
// so the outline may be concave but must not cross itself.
class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    const std::vector<glm::vec2>& Points() const { return points_; }
    // Fewer than three points leave the collider without a shape.
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const override;
    // "points": [[x, y], ...] (at least three)
    void ReadShape(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::vector<glm::vec2> placed_;
};

}  // namespace engine
