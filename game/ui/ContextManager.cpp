/*
 * Keeps the stack of open contexts in step with their views. Push makes the new view, pauses the
 * covered one, records the context and enters it; Pop removes the top context, exits its view and
 * resumes the one below. Views are fetched through UIManager by the context's UI type each time,
 * and viewDictionary records the view found for a context.
 */
#include "game/ui/ContextManager.h"

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "game/ui/BaseContext.h"
#include "game/ui/BaseView.h"
#include "game/ui/UIManager.h"

namespace TarnGame {

BaseView* ContextManager::ViewOf(const BaseContext& context) {
    if (!context.ViewType) return nullptr;
    engine::Node* node = UIManager::Instance().GetSingleUI(*context.ViewType);
    if (!node) return nullptr;
    BaseView* view = node->GetComponent<BaseView>();
    if (!view) engine::Log::Error("UI template " + context.ViewType->Path + " has no view on its root node");
    return view;
}

bool ContextManager::Push(std::shared_ptr<BaseContext> nextContext) {
    if (!nextContext) return false;
    if (!nextContext->ViewType) {
        engine::Log::Error("a context without a registered UI type can't be shown; the push is refused");
        return false;
    }
    // The view is made first, so that a template that fails leaves the stack as it was.
    BaseView* view = ViewOf(*nextContext);
    if (!view) {
        engine::Log::Error("UI " + nextContext->ViewType->Name + " could not be shown; the push is refused");
        return false;
    }
    if (!_contextStack.empty()) {
        BaseContext& top = *_contextStack.back();
        if (BaseView* covered = ViewOf(top)) covered->OnPause(top);
        // Pausing may have destroyed a view of the same type as the new one.
        if (view->IsDestroying() || view->GetNode()->IsDestroying()) view = ViewOf(*nextContext);
        if (!view) return false;
    }
    // Recorded before OnEnter, so code run from there already sees the new context on top.
    _contextStack.push_back(nextContext);
    viewDictionary[nextContext.get()] = view;
    try {
        view->OnEnter(*nextContext);
    } catch (const std::exception& e) {
        engine::Log::Error("UI " + nextContext->ViewType->Name + " could not be entered: " + e.what() +
                           "; the push is taken back");
        // Undoes the two entries made above. With A on the stack and B failing to enter, B is
        // removed and A, paused earlier, is resumed.
        _contextStack.pop_back();
        viewDictionary.erase(nextContext.get());
        if (!_contextStack.empty())
            if (BaseView* below = ViewOf(*_contextStack.back())) below->OnResume(*_contextStack.back());
        return false;
    }
    return true;
}

void ContextManager::Pop() {
    if (_contextStack.empty()) return;
    // Moved into a local so that the context outlives its place on the stack until OnExit is done.
    // During OnExit the context below already counts as the top.
    std::shared_ptr<BaseContext> top = std::move(_contextStack.back());
    _contextStack.pop_back();
    viewDictionary.erase(top.get());
    if (BaseView* view = ViewOf(*top)) view->OnExit(*top);
    if (_contextStack.empty()) return;
    BaseContext& next = *_contextStack.back();
    if (BaseView* view = ViewOf(next)) {
        // The view fetched now may not be the one recorded at the push, so the record is renewed.
        viewDictionary[&next] = view;
        view->OnResume(next);
    }
}

BaseContext* ContextManager::PeekOrNull() const { return _contextStack.empty() ? nullptr : _contextStack.back().get(); }

// FloatText uses this name to find the front view under the canvas.
std::string ContextManager::PeekStackTopView() const {
    const BaseContext* top = PeekOrNull();
    return top && top->ViewType ? top->ViewType->Name : std::string();
}

void ContextManager::Init() {
    _contextStack.clear();
    viewDictionary.clear();
}

}  // namespace TarnGame
