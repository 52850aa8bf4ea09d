#include "game/screens/home/HomeScreens.h"

#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/screens/home/ChooseView.h"
#include "game/screens/home/HomeSceneMainMenuView.h"
#include "game/screens/home/LevelInfoView.h"
#include "game/screens/home/MapHotSpots.h"
#include "game/screens/home/MapView.h"
#include "game/screens/home/QuitGameView.h"
#include "game/screens/home/RateUsView.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UIManager.h"

namespace TarnGame {

void RegisterHomeScreens() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<HomeSceneMainMenuView>("HomeSceneMainMenuView");
    ComponentRegistry::Register<QuitGameView>("QuitGameView");
    ComponentRegistry::Register<RateUsView>("RateUsView");
    ComponentRegistry::Register<ChooseView>("ChooseView");
    ComponentRegistry::Register<MapView>("MapView");
    ComponentRegistry::Register<MapChapterBtn>("MapChapterBtn");
    ComponentRegistry::Register<MapChoose>("MapChoose");
    ComponentRegistry::Register<LevelInfoView>("LevelInfoView");
    ComponentRegistry::Register<ModeChoiceScene>("ModeChoiceScene");
}

void ModeChoiceScene::Start() {
    ContextManager::Instance().Init();
    UIManager::Instance().Init();
    if (!UIManager::Instance().Canvas()) {
        engine::Log::Error("mode choice: the scene has no UIRoot");
        return;
    }
    ContextManager::Instance().Push<ChooseContext>();
}

}  // namespace TarnGame
