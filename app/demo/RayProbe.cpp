/*
 * Casts a ray from the node and redraws it as a quad that ends where the ray ends. Read takes the
 * settings from a template, and LateUpdate casts, notes the result for Hit and rebuilds the mesh.
 */
#include "app/demo/RayProbe.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace app {

void RayProbe::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    direction_ = reader.Vec2(fields, "direction", direction_);
    length_ = reader.Get<float>(fields, "length", length_);
    width_ = reader.Get<float>(fields, "width", width_);
    if (glm::length(direction_) == 0.0f) reader.Fail("direction must not be zero");
}

void RayProbe::LateUpdate() {
    auto* mesh = GetComponent<engine::MeshRenderer>();
    if (!mesh) return;
    const glm::vec2 origin(GetNode()->Position());
    // Unit length makes origin + unit * reach a point at distance reach: (3, 4) becomes (0.6,
    // 0.8).
    const glm::vec2 unit = glm::normalize(direction_);
    const engine::RaycastHit2D result = engine::Physics::Get().Raycast(origin, unit, length_);
    hit_ = static_cast<bool>(result);
    const float reach = hit_ ? result.distance : length_;
    // The quad is built in the node's own frame, which the renderer places in the world.
    const glm::vec2 end = glm::vec2(GetNode()->InverseTransformPoint(glm::vec3(origin + unit * reach, 0.0f)));
    // The ray turned a quarter, half a width long: (0, 0.025) for a ray along x at the default
    // width.
    const glm::vec2 side = glm::vec2(-unit.y, unit.x) * (width_ * 0.5f);
    const glm::vec4 colour = hit_ ? glm::vec4(0.35f, 0.95f, 0.45f, 1.0f) : glm::vec4(0.7f, 0.7f, 0.7f, 0.8f);
    // Without this the quads of earlier frames would pile up.
    mesh->Clear();
    auto& vertices = mesh->Vertices();
    vertices.push_back({side, colour, {}});
    vertices.push_back({-side, colour, {}});
    vertices.push_back({end - side, colour, {}});
    vertices.push_back({end + side, colour, {}});
    auto& indices = mesh->Indices();
    for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(index);
}

}  // namespace app
