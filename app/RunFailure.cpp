/*
 * Keeps the first cause that ruins a run and, if it may be shown, loads the error scene and writes
 * the cause into its message label once that scene reports itself loaded.
 */
#include "app/RunFailure.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace app {

RunFailure::RunFailure(engine::Engine& engine, bool showOnScreen) : engine_(engine), showOnScreen_(showOnScreen) {
    engine.Scenes().sceneFailed.Add([this](const std::string& name, const std::string& why) {
        // The error screen itself failing leaves the empty scene; there is nothing better to show.
        if (name != kErrorScene) Fail(why);
    });
    engine.Scenes().sceneLoaded.Add([this](const std::string& name) {
        if (name == kErrorScene) ShowCause();
    });
}

void RunFailure::Fail(const std::string& cause) {
    // Once a cause is kept, later ones are dropped and the error scene is not requested again.
    if (Failed()) return;
    cause_ = cause;
    if (showOnScreen_) engine_.Scenes().LoadScene(kErrorScene);
}

void RunFailure::ShowCause() {
    engine::Node* message = engine_.Scenes().Active().Find("Canvas/Message");
    if (auto* text = message ? message->GetComponent<engine::Text>() : nullptr) text->SetText(cause_);
}

}  // namespace app
