#include "game/screens/home/QuitGameView.h"

#include "engine/core/Node.h"
#include "engine/platform/Application.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "game/ui/ContextManager.h"

namespace TarnGame {

QuitGameView::~QuitGameView() {
    if (instance == this) instance = nullptr;
}

void QuitGameView::OnEnable() { instance = this; }

void QuitGameView::OnDisable() {
    if (instance == this) instance = nullptr;
}

void QuitGameView::InitOnce() {
    Label("bg/Text", "17");
    Label("bg/confirm/Text", "1018");
    Label("bg/cancel/Text", "1019");
    confirm = Part<engine::Button>("bg/confirm");
    cancel = Part<engine::Button>("bg/cancel");
    // The desktop's own way out: the runner stops after this frame and shuts the
    // game down in order, so whatever was stored stays stored.
    Connect(confirm.Get(), [] { engine::Application::Quit(); });
    Connect(cancel.Get(), [] { ContextManager::Instance().Pop(); });
}

void QuitGameView::OnEnter(BaseContext& context) {
    GetNode()->SetActive(true);
    HomeScreenView::OnEnter(context);
}

void QuitGameView::OnExit(BaseContext&) { GetNode()->SetActive(false); }

void QuitGameView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    remap(confirm);
    remap(cancel);
}

}  // namespace TarnGame
