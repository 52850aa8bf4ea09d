/*
 * Lowers a node by depth while a pointer holds it down and raises it again on release. Press,
 * release and disable all go through Sink, which moves the node relative to where it stands, so
 * each lowering needs exactly one raise.
 */
#include "game/ui/PressDip.h"

#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Selectable.h"

namespace TarnGame {

void PressDip::Sink(bool down) {
    // Release and disable can both follow one press; without this check the second would raise the
    // node by depth again.
    if (down == down_) return;
    down_ = down;
    engine::Node* node = GetNode();
    glm::vec3 position = node->LocalPosition();
    position.y += down ? -depth : depth;
    node->SetLocalPosition(position);
}

void PressDip::OnPointerDown(engine::PointerEventData& data) {
    // A scripted click presses and releases in one go: nothing to show.
    if (data.scripted) return;
    const auto* selectable = GetNode()->GetComponent<engine::Selectable>();
    if (!selectable || selectable->IsInteractable()) Sink(true);
}

void PressDip::OnPointerUp(engine::PointerEventData&) { Sink(false); }
void PressDip::OnDisable() { Sink(false); }

void PressDip::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    depth = reader.Get(fields, "depth", depth);
}

}  // namespace TarnGame
