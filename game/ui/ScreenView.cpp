/*
 * Gives screens their shared means of finding template parts, filling labels and wiring buttons. A
 * view is in front when the context on top of the stack maps to it in the manager's
 * viewDictionary, and each connected button asks that question at the click, not when it is wired.
 */
#include "game/ui/ScreenView.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/AudioManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {

bool ScreenView::InFront() const {
    const ContextManager& stack = ContextManager::Instance();
    const BaseContext* top = stack.PeekOrNull();
    if (!top) return false;
    // The top context may have no view recorded, which counts as not in front.
    const auto shown = stack.viewDictionary.find(top);
    return shown != stack.viewDictionary.end() && shown->second.Get() == this;
}

void ScreenView::PlayTone(std::string_view tone) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(tone);
}

const std::string& ScreenView::NodeName() const { return GetNode()->Name(); }

engine::Node* ScreenView::PartNode(std::string_view path) const {
    engine::Node* node = GetNode()->Find(path);
    if (!node) throw engine::ContentError(NodeName() + " template: no " + std::string(path));
    return node;
}

engine::Text* ScreenView::Label(std::string_view path, std::string_view key) const {
    engine::Text* text = Part<engine::Text>(path);
    text->SetText(LTLocalization::GetText(key));
    return text;
}

void ScreenView::Connect(engine::Button* button, std::function<void()> action) {
    // The action is moved into the handler, which also keeps this view's raw pointer, so the view
    // has to be alive whenever the button is clicked.
    button->onClick.Add([this, action = std::move(action)] {
        if (InFront()) action();
    });
}

}  // namespace TarnGame
