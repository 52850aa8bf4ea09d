/*
 * Takes a snapshot of the UI as JSON from three sources: the context stack, the labels under the
 * UI root and the focus. Each may be absent: without a root the texts are an empty list, and
 * without a UI module the focus is null.
 */
#include "app/UiReport.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ui/BaseContext.h"
#include "game/ui/ContextManager.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

// The UI manager's canvas is preferred; without one the active scene is searched by tag, and
// without a current engine there is no root.
engine::Node* UiRoot() {
    if (engine::Node* canvas = TarnGame::UIManager::Instance().Canvas()) return canvas;
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->Scenes().Active().FindWithTag("UIRoot") : nullptr;
}

}  // namespace

nlohmann::json UiState() {
    nlohmann::json stack = nlohmann::json::array();
    const auto& contexts = TarnGame::ContextManager::Instance().Stack();
    // The top of the stack is at its back, hence the reverse walk. A context without a ViewType
    // gives null, so positions still match the stack.
    for (auto it = contexts.rbegin(); it != contexts.rend(); ++it)
        stack.push_back((*it)->ViewType ? nlohmann::json((*it)->ViewType->Name) : nlohmann::json(nullptr));
    nlohmann::json texts = nlohmann::json::array();
    if (engine::Node* root = UiRoot()) {
        std::vector<engine::Text*> labels;
        root->GetComponentsInChildren<engine::Text>(labels);
        for (engine::Text* label : labels)
            if (label->IsActiveAndEnabled() && !label->GetNode()->IsDestroying())
                texts.push_back({{"path", label->GetNode()->Path()}, {"text", label->GetText()}});
    }
    // The button the keyboard or the pad has, when its frame shows.
    const engine::UiModule* ui = engine::UiModule::TryGet();
    const engine::Node* focused = ui ? ui->Focus().Focused() : nullptr;
    return {{"stack", std::move(stack)},
            {"texts", std::move(texts)},
            {"focus", focused ? nlohmann::json(focused->Path()) : nlohmann::json(nullptr)}};
}

}  // namespace app
