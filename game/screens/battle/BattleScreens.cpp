#include "game/screens/battle/BattleScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/battle/FightSceneManager.h"
#include "game/framework/TarnGameData.h"
#include "game/screens/battle/CombatPlayerItem.h"
#include "game/screens/battle/FightCharacterSelectItem.h"
#include "game/screens/battle/FightCharacterSelectView.h"
#include "game/screens/battle/FightView.h"
#include "game/screens/battle/GuideManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UIManager.h"

namespace TarnGame {

void RegisterBattleScreens() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<FightView>("FightView");
    ComponentRegistry::Register<CombatPlayerItem>("CombatPlayerItem");
    ComponentRegistry::Register<FightCharacterSelectView>("FightCharacterSelectView");
    ComponentRegistry::Register<FightCharacterSelectItem>("FightCharacterSelectItem");
    ComponentRegistry::Register<GuideManager>("GuideManager");
    FightSceneHooks::openFightScreen = [](bool testScene) {
        // The screens are content of the framework's tables; a battle fought without
        // them (its rules on their own) has no screen to show.
        if (!TarnGameData::Instance()) return;
        ContextManager::Instance().Init();
        UIManager::Instance().Init();
        // The developer scene plays with the game's own HUD: there is no separate panel.
        (void)testScene;
        ContextManager::Instance().Push<FightViewContext>();
    };
    FightSceneHooks::addTutorial = [](engine::Node* manager) { GuideManager::AddTo(*manager); };
    FightSceneHooks::pressSummonButton = [](std::size_t position) {
        FightView* hud = FightView::Instance();
        return hud && hud->PressButton(position);
    };
    FightSceneHooks::summonButtonCount = [] {
        const FightView* hud = FightView::Instance();
        return hud ? hud->Buttons().size() : std::size_t{0};
    };
}

}  // namespace TarnGame
