#include "game/screens/battle/BattleScreenOpener.h"

#include "engine/platform/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/battle/FightSceneManager.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TarnGameData.h"
#include "game/screens/battle/BattleScreenView.h"
#include "game/screens/battle/FailView.h"
#include "game/screens/battle/PauseView.h"
#include "game/screens/battle/StatsView.h"
#include "game/screens/battle/WinView.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"

namespace TarnGame {

void BattleScreenOpener::Install() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<WinView>("WinView");
    ComponentRegistry::Register<FailView>("FailView");
    ComponentRegistry::Register<StatsView>("StatsView");
    ComponentRegistry::Register<PauseView>("PauseView");
    ComponentRegistry::Register<BattleScreenOpener>("BattleScreenOpener");
    FightSceneHooks::addBattleScreens = [](engine::Node* manager) {
        if (!manager->GetComponent<BattleScreenOpener>()) manager->AddComponent<BattleScreenOpener>();
    };
}

namespace {

// The screens are content of the framework's tables; a battle fought without them
// (the combat and battle rules on their own) has none to show.
bool ScreensLoaded() { return TarnGameData::Instance() != nullptr; }

// The HUD and the opener both hear the result: the second finds its screen open.
bool ResultScreenOpen() {
    for (const auto& context : ContextManager::Instance().Stack())
        if (dynamic_cast<const WinContext*>(context.get()) || dynamic_cast<const FailContext*>(context.get()) ||
            dynamic_cast<const StatsContext*>(context.get()))
            return true;
    return false;
}

}  // namespace

void BattleScreenOpener::OpenResultScreen(bool won) {
    if (!ScreensLoaded()) return;
    const StrategyGameData* data = StrategyGameData::Instance.get();
    const bool endless = data && data->currentGameMode == GameMode::Endless;
    if ((endless && won) || ResultScreenOpen()) return;
    ClosePauseScreen();
    ContextManager& stack = ContextManager::Instance();
    if (endless) {
        stack.Push<StatsContext>();
    } else if (won) {
        stack.Push<WinContext>();
    } else {
        stack.Push<FailContext>();
    }
}

void BattleScreenOpener::OnEnable() {
    TarnEventManager& bus = TarnEventManager::Instance();
    bus.AddListener(TarnEventType::GAME_WIN, TarnEventCallback::Of<&BattleScreenOpener::OnWin>(this));
    bus.AddListener(TarnEventType::GAME_FAIL, TarnEventCallback::Of<&BattleScreenOpener::OnFail>(this));
}

void BattleScreenOpener::OnDisable() {
    TarnEventManager& bus = TarnEventManager::Instance();
    bus.RemoveListener(TarnEventType::GAME_WIN, TarnEventCallback::Of<&BattleScreenOpener::OnWin>(this));
    bus.RemoveListener(TarnEventType::GAME_FAIL, TarnEventCallback::Of<&BattleScreenOpener::OnFail>(this));
}

void BattleScreenOpener::OnDestroy() {
    if (!BattleScreenContext::IsOpen()) return;
    BattleScreenView::StartTime(true);
    ContextManager::Instance().Init();
}

void BattleScreenOpener::OnWin(engine::Object*, const TarnEventArgs&) { OpenResultScreen(true); }
void BattleScreenOpener::OnFail(engine::Object*, const TarnEventArgs&) { OpenResultScreen(false); }

bool BattleScreenOpener::PauseBattle() {
    if (!ScreensLoaded()) return false;
    ContextManager& stack = ContextManager::Instance();
    if (dynamic_cast<const PauseContext*>(stack.PeekOrNull())) return true;
    // Only over the fight screen: a result screen or a dialog in front keeps the keys.
    const std::string top = stack.PeekStackTopView();
    if (!top.empty() && top != "FightView" && top != "FightViewTest") return false;
    return stack.Push<PauseContext>() != nullptr;
}

void BattleScreenOpener::Update() {
    using engine::Input;
    // A pad pulled out mid-fight, or the window left, leaves the player without his
    // controls: the battle waits on its pause screen.
    if (Input::PadUnplugged() || Input::FocusLost()) PauseBattle();
    const bool back = Input::GetBackKeyDown();
    const bool start = Input::GetPadButtonDown(engine::PadButton::Start);
    if (!back && !start && !Input::GetKeyDown("Space")) return;
    if (!ScreensLoaded()) return;
    if (dynamic_cast<const PauseContext*>(ContextManager::Instance().PeekOrNull())) {
        if (back || start) ClosePauseScreen();
        return;
    }
    PauseBattle();
}

}  // namespace TarnGame
