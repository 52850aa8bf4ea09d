/*
 * Builds the backdrop node entirely in code, or takes its one setting from template fields through
 * Read, and turns a click into a pop of the context stack when that setting is on.
 */
#include "game/ui/UIMask.h"

#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ContextManager.h"

namespace TarnGame {

engine::Node* UIMask::Create(const glm::vec4& color, engine::Node* parent, bool touchClose) {
    engine::Node* node = engine::Node::Create("mask", parent);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    // The anchors sit on the parent's corners, so these offsets are pure overhang: a 100 by 50
    // parent gets a 110 by 60 mask.
    rect->SetOffsetMin(glm::vec2(-kOverhang));
    rect->SetOffsetMax(glm::vec2(kOverhang));
    node->SetLocalPosition(glm::vec3(0.0f));
    node->SetLocalScale(glm::vec3(1.0f));
    node->AddComponent<UIMask>()->touchToClose = touchClose;
    node->AddComponent<engine::Image>()->SetColor(color);
    node->SetAsFirstSibling();
    return node;
}

void UIMask::OnPointerClick(engine::PointerEventData&) {
    if (touchToClose) ContextManager::Instance().Pop();
}

void UIMask::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    touchToClose = reader.Get(fields, "touchToClose", touchToClose);
}

}  // namespace TarnGame
