/*
 * Lets the player pick a mode and carries the choice to the next screen through currentGameMode in
 * the game data. The campaign goes on to the map as a further context on the stack, while endless
 * mode leaves for the fight scene directly. Leaving the view destroys it; covering it only hides
 * it.
 */
#include "game/screens/home/ChooseView.h"

#include "engine/platform/Preferences.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/services/EnterHomeSceneMode.h"
#include "game/services/PluginManager.h"
#include "game/services/SMSceneManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"

namespace TarnGame {

void ChooseView::InitOnce() {
    buttonReturn = Part<engine::Button>("ButtonReturn");
    buttonQuick = Part<engine::Button>("ButtonPanel/ButtonQuick");
    buttonEndless = Part<engine::Button>("ButtonPanel/ButtonEndless");
    buttonLeaderboard = Part<engine::Button>("ButtonGoogle");
    leaderboardText = Label("ButtonGoogle/Text", "28");
    Label("title/Text", "4");
    qucikMode = Label("ButtonPanel/ButtonQuick/Text", "1033");
    EndlessMode = Label("ButtonPanel/ButtonEndless/Text", "1034");
    high = Label("ButtonPanel/ButtonEndless/Text (1)", "1027");
    norReward = Label("ButtonPanel/ButtonQuick/Textgold", "1035");
    endReward = Label("ButtonPanel/ButtonEndless/Textdiamond", "1035");
    // The best score is read here only, so a view that is hidden and shown again keeps the figure
    // it was built with.
    highScore = Part<engine::Text>("ButtonPanel/ButtonEndless/Text (2)");
    highScore->SetText(std::to_string(engine::Preferences::GetInt(kHighScoreKey, 0)));

    Connect(buttonReturn.Get(), [] { ContextManager::Instance().Pop(); });
    Connect(buttonQuick.Get(), [this] { Quick(); });
    Connect(buttonEndless.Get(), [this] { Endless(); });
    Connect(buttonLeaderboard.Get(), [] {
        if (PluginManager* plugins = PluginManager::Instance()) plugins->ShowLeaderBoard();
    });
}

void ChooseView::OnEnter(BaseContext&) {
    GetNode()->SetActive(true);
    EnterBase();
    // The map is pushed on top of this view, so popping the map comes back to the mode choice.
    if (HomeSceneEntry::enterHomeSceneMode == EnterHomeSceneMode::HomeView_Map) ContextManager::Instance().Push<MapContext>();
}

void ChooseView::OnExit(BaseContext&) { DestroySelf(); }
void ChooseView::OnPause(BaseContext&) { GetNode()->SetActive(false); }
void ChooseView::OnResume(BaseContext&) { GetNode()->SetActive(true); }

void ChooseView::Quick() {
    ContextManager::Instance().Push<MapContext>();
    Data().currentGameMode = GameMode::MainMission;
}

void ChooseView::Endless() {
    // The mode is set before the scene load is requested, so it is already in place when the load
    // begins.
    Data().currentGameMode = GameMode::Endless;
    SMSceneManager* scenes = SMSceneManager::Instance();
    if (!scenes) throw engine::ContentError("endless mode can't start: the scene manager is not running");
    scenes->LoadScreen(SceneType::FIGHTSCENE);
}

void ChooseView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    // The lists hold pointers because a braced list of refs would hold copies, and the members
    // would stay unmapped. A new ref member has to be added here as well.
    for (auto* ref : {&buttonReturn, &buttonQuick, &buttonEndless, &buttonLeaderboard}) remap(*ref);
    for (auto* ref : {&leaderboardText, &qucikMode, &EndlessMode, &highScore, &high, &endReward, &norReward}) remap(*ref);
}

}  // namespace TarnGame
