/*
 * Supplies the default behaviour of a view: entry through EnterBase, empty exit, pause and resume,
 * and the reading of its template fields. The mask reference and alreadyInit carry over between
 * entries, so a view entered again skips the one-time steps.
 */
#include "game/ui/BaseView.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "game/ui/UIMask.h"

namespace TarnGame {

void BaseView::OnEnter(BaseContext&) { EnterBase(); }

void BaseView::EnterBase() {
    if (useMask && !mask) mask = UIMask::Create(maskColor, GetNode(), touchMaskToClose);
    if (!alreadyInit) {
        InitOnce();
        // Set after InitOnce returns, so if that throws, the next entry runs it again.
        alreadyInit = true;
    }
    GetNode()->SetAsLastSibling();
}

void BaseView::OnExit(BaseContext&) {}
void BaseView::OnPause(BaseContext&) {}
void BaseView::OnResume(BaseContext&) {}

void BaseView::DestroySelf() {
    engine::Node* node = GetNode();
    node->SetActive(false);
    engine::Node::Destroy(node);
}

void BaseView::RemapRefs(const engine::RefRemap& remap) { remap(mask); }

void BaseView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    useMask = reader.Get(fields, "useMask", useMask);
    touchMaskToClose = reader.Get(fields, "touchMaskToClose", touchMaskToClose);
    maskColor = reader.Color(fields, "maskColor", maskColor);
    backButtons = reader.Get(fields, "backButtons", backButtons);
}

engine::Node* BaseView::BackButton() const {
    // The order of the list decides. Paths that find no node, no Button or one that can't be
    // clicked are passed over.
    for (const std::string& path : backButtons) {
        engine::Node* node = GetNode()->Find(path);
        const auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsInteractable()) return node;
    }
    return nullptr;
}

}  // namespace TarnGame
