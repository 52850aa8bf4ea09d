/*
 * Keeps a polygon's outline in local units and hands it to a ShapeSink in the body's frame. The
 * outline is replaced by SetPoints or by ReadShape, and BuildShapes places the current one afresh
 * on each call.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/physics/ShapeSink.h"
#include "engine/platform/Log.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    // A short outline only draws a warning and is stored all the same.
    if (points.size() < 3) Log::Warning("PolygonCollider2D: an outline needs at least three points");
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, ShapeSink& sink) const {
    // Clearing keeps the buffer's capacity, so building again rarely allocates.
    placed_.clear();
    for (glm::vec2 p : points_) placed_.push_back(toBody.Apply(p + Offset()));
    sink.AddPolygon(placed_);
}

void PolygonCollider2D::ReadShape(const nlohmann::json& fields, TemplateReader& reader) {
    auto it = fields.find("points");
    if (it == fields.end()) return;
    if (!it->is_array() || it->size() < 3) reader.Fail("'points' must be a list of at least three [x, y] points");
    std::vector<glm::vec2> points;
    for (const nlohmann::json& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            reader.Fail("'points' entries must be [x, y] numbers");
        points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    points_ = std::move(points);
}

}  // namespace engine
