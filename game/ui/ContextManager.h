#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

namespace TarnGame {

class BaseContext;
class BaseView;

// The stack of open contexts: the top one's view is in front. Pushing pauses the
// view below and enters the new one; popping exits the top view and resumes the
// one below.
class ContextManager {
public:
    static ContextManager& Instance() { return Singleton<ContextManager>::Instance(); }

    // Refused (an error, the stack unchanged) when the context has no UI type or its
    // view can't be made. True when pushed.
    bool Push(std::shared_ptr<BaseContext> nextContext);
    template <class T, class... Args>
    T* Push(Args&&... args) {
        auto context = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = context.get();
        return Push(std::move(context)) ? raw : nullptr;
    }
    // Nothing happens on an empty stack.
    void Pop();
    BaseContext* PeekOrNull() const;
    // The node name of the top context's view; empty when the stack is empty.
    std::string PeekStackTopView() const;
    // Empties the stack without telling any view.
    void Init();

    // Bottom first.
    const std::vector<std::shared_ptr<BaseContext>>& Stack() const { return _contextStack; }

    std::vector<std::shared_ptr<BaseContext>> _contextStack;
    std::map<const BaseContext*, engine::Ref<BaseView>> viewDictionary;

private:
    friend class Singleton<ContextManager>;
    ContextManager() = default;
    static BaseView* ViewOf(const BaseContext& context);
};

}  // namespace TarnGame
