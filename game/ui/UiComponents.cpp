/*
 * Ties the UI component types to their template names at startup, and empties the state held by
 * the UI singletons so that another engine can start.
 */
#include "game/ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/ui/ContextManager.h"
#include "game/ui/FloatTextItem.h"
#include "game/ui/HUDText.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/PressDip.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/TarnText.h"
#include "game/ui/Toast.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMask.h"
#include "game/ui/UiCommonView.h"

namespace TarnGame {

void RegisterUiFrameworkComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIMask>("UIMask");
    ComponentRegistry::Register<ScreenAdaptation>("ScreenAdaptation");
    ComponentRegistry::Register<UIAdapt>("UIAdapt");
    ComponentRegistry::Register<TarnText>("TarnText");
    ComponentRegistry::Register<UiCommonView>("UiCommonView");
    ComponentRegistry::Register<Toast>("Toast");
    ComponentRegistry::Register<FloatTextItem>("FloatTextItem");
    ComponentRegistry::Register<HUDText>("HUDText");
    ComponentRegistry::Register<PressDip>("PressDip");
    // Menu focus is set up by its own call, not registered under a template name.
    InstallMenuFocus();
}

void ResetUiFramework() {
    LTLocalization::Shutdown();
    ContextManager::Instance().Init();
    // The cached views and the canvas reference are dropped together, so the next engine finds
    // neither a view nor a canvas from the last one.
    UIManager::Instance()._UIDict.clear();
    UIManager::Instance()._canvas.Reset();
}

}  // namespace TarnGame
