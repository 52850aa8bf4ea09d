/*
 * Makes the home screens' components known to the registry by name, and starts a scene that opens
 * directly on the mode choice. RegisterHomeScreens has to run before a template that uses one of
 * these names is instantiated. ModeChoiceScene is itself one of the registered components, and its
 * Start brings up the screen services before pushing the first screen.
 */
#include "game/screens/home/HomeScreens.h"

#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/screens/home/AdButtons.h"
#include "game/screens/home/ChooseView.h"
#include "game/screens/home/CurrencyDisplays.h"
#include "game/screens/home/ExchangeViews.h"
#include "game/screens/home/GoldPanel.h"
#include "game/screens/home/HomeSceneMainMenuView.h"
#include "game/screens/home/LevelInfoView.h"
#include "game/screens/home/MapHotSpots.h"
#include "game/screens/home/MapView.h"
#include "game/screens/home/PriceButton.h"
#include "game/screens/home/QuitGameView.h"
#include "game/screens/home/RateUsView.h"
#include "game/screens/home/SettingView.h"
#include "game/screens/home/SignView.h"
#include "game/screens/home/TipViews.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UIManager.h"

namespace TarnGame {

void RegisterHomeScreens() {
    using engine::ComponentRegistry;
    // The string is the name data uses for the class, and here it equals the class name in each
    // call. Renaming a class therefore doesn't oblige its string to change, and changing a string
    // means changing the data that uses it.
    ComponentRegistry::Register<HomeSceneMainMenuView>("HomeSceneMainMenuView");
    ComponentRegistry::Register<QuitGameView>("QuitGameView");
    ComponentRegistry::Register<RateUsView>("RateUsView");
    ComponentRegistry::Register<ChooseView>("ChooseView");
    ComponentRegistry::Register<MapView>("MapView");
    ComponentRegistry::Register<MapChapterBtn>("MapChapterBtn");
    ComponentRegistry::Register<MapChoose>("MapChoose");
    ComponentRegistry::Register<LevelInfoView>("LevelInfoView");
    ComponentRegistry::Register<ModeChoiceScene>("ModeChoiceScene");
    ComponentRegistry::Register<CoinDisplay>("CoinDisplay");
    ComponentRegistry::Register<DiamondDisplay>("DiamondDisplay");
    ComponentRegistry::Register<GoldPanel>("GoldPanel");
    ComponentRegistry::Register<ButtonCoin>("ButtonCoin");
    ComponentRegistry::Register<ButtonDiamond>("ButtonDiamond");
    ComponentRegistry::Register<ButtonAds>("ButtonAds");
    ComponentRegistry::Register<CommonTipView>("CommonTipView");
    ComponentRegistry::Register<NoDiamondTipView>("NoDiamondTipView");
    ComponentRegistry::Register<ButtonWatchAds>("ButtonWatchAds");
    ComponentRegistry::Register<AdsButton>("AdsButton");
    ComponentRegistry::Register<AdsDisplay>("AdsDisplay");
    ComponentRegistry::Register<ButtonAdsProgress>("ButtonAdsProgress");
    ComponentRegistry::Register<SettingView>("SettingView");
    ComponentRegistry::Register<SignView>("SignView");
    // The spelling follows the class, so data has to use "AcitivityView" letter for letter.
    ComponentRegistry::Register<AcitivityView>("AcitivityView");
    ComponentRegistry::Register<AcitivityConfirmView>("AcitivityConfirmView");
    ComponentRegistry::Register<CongratulationView>("CongratulationView");
}

void ModeChoiceScene::Start() {
    // Both managers are initialized before the push, which relies on them to create and stack the
    // screen.
    ContextManager::Instance().Init();
    UIManager::Instance().Init();
    // Without a canvas there is nowhere to put a screen: the error is logged and nothing is
    // pushed.
    if (!UIManager::Instance().Canvas()) {
        engine::Log::Error("mode choice: the scene has no UIRoot");
        return;
    }
    ContextManager::Instance().Push<ChooseContext>();
}

}  // namespace TarnGame
