/*
 * Holds what drawable UI components share: finding their rectangle and canvas, hit testing and
 * reading common fields. Changes to what the pointer can hit go to LayoutEpoch, from enabling,
 * disabling and SetRaycastTarget; an unchanged value is dropped first. Rectangle and canvas are
 * looked up on each call, so nothing needs refreshing when the node moves to another parent.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
    const Node* node = GetNode();
    return node ? node->GetComponentInParent<Canvas>(true) : nullptr;
}

void Graphic::SetRaycastTarget(bool value) {
    if (raycastTarget_ == value) return;
    raycastTarget_ = value;
    LayoutEpoch::Bump(GetNode());
}

void Graphic::OnEnable() { LayoutEpoch::Bump(GetNode()); }
void Graphic::OnDisable() { LayoutEpoch::Bump(GetNode()); }

bool Graphic::HitsLocalPoint(glm::vec2 local) const {
    const RectTransform* rect = GetRectTransform();
    // A graphic without a rectangle is never hit.
    return rect && rect->Rect().Contains(local);
}

void Graphic::ReadGraphic(const nlohmann::json& fields, TemplateReader& reader) {
    color_ = reader.Color(fields, "color", color_);
    raycastTarget_ = reader.Get<bool>(fields, "raycastTarget", raycastTarget_);
}

}  // namespace engine
