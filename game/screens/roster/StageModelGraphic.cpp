/*
 * Draws a mesh in the screen's order by calling its renderer directly, after Awake has switched
 * that renderer off.
 */
#include "game/screens/roster/StageModelGraphic.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"

namespace TarnGame {

void StageModelGraphic::Awake() {
    SetRaycastTarget(false);
    if (auto* renderer = GetNode()->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void StageModelGraphic::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    ReadGraphic(fields, reader);
    SetRaycastTarget(false);
}

void StageModelGraphic::DrawGraphic(engine::DrawContext& context, const glm::mat4& toWorld) {
    // The two colors multiply, so a white graphic leaves the mesh's own color as it is.
    if (auto* renderer = GetNode()->GetComponent<engine::MeshRenderer>())
        renderer->DrawAt(context, toWorld, renderer->Color() * ShownColor());
}

}  // namespace TarnGame
