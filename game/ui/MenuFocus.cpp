/*
 * Tells the focus system which nodes to walk and which button means back, through two callbacks.
 * Both look up the view on top of the screen stack anew at each call, so screens may change after
 * the install.
 */
#include "game/ui/MenuFocus.h"

#include "engine/core/Node.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiModule.h"
#include "game/ui/BaseView.h"
#include "game/ui/ContextManager.h"

namespace TarnGame {
namespace {

BaseView* FrontView() {
    ContextManager& stack = ContextManager::Instance();
    const BaseContext* top = stack.PeekOrNull();
    if (!top) return nullptr;
    const auto found = stack.viewDictionary.find(top);
    BaseView* view = found == stack.viewDictionary.end() ? nullptr : found->second.Get();
    if (!view || view->IsDestroying() || !view->GetNode()->ActiveInHierarchy()) return nullptr;
    return view;
}

}  // namespace

void InstallMenuFocus() {
    engine::UiFocus::scope = [] () -> engine::Node* {
        // A scene without screens on the stack (the start screen) is walked whole.
        if (ContextManager::Instance().Stack().empty()) return engine::UiModule::Get().FindUiNode("Canvas");
        BaseView* view = FrontView();
        return view && view->WalkedByFocus() ? view->GetNode() : nullptr;
    };
    engine::UiFocus::backTarget = [] () -> engine::Node* {
        // WalkedByFocus is not asked here, so a view that focus does not walk can still offer its
        // back button.
        const BaseView* view = FrontView();
        return view ? view->BackButton() : nullptr;
    };
}

}  // namespace TarnGame
