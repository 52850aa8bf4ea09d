/*
 * Offers the defeat screen's four ways out and stops the clock while it is up. InitOnce binds the
 * labels and buttons and plays a tone; OnEnter stops the battle's time and OnExit restarts it.
 * Each button ends in LeaveWithClick, which plays the click and then hands over to
 * BattleScreenView::Leave, where the clock restarts before the next scene is requested.
 */
#include "game/screens/battle/FailView.h"

#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TarnGame {
namespace {

void LeaveWithClick(SceneType scene, std::optional<EnterHomeSceneMode> mode) {
    BattleScreenView::PlayTone("UI_Click");
    BattleScreenView::Leave(scene, mode);
}

}  // namespace

void FailView::InitOnce() {
    titleText = Label("FailViewBG/box_title/title", "23");
    upgradePlayerText = Label("FailViewBG/ButtonUpgrade/Text", "24");
    upgradeSwitchText = Label("FailViewBG/ButtonSwitchPlayer/Text", "25");
    refightText = Label("ButtonRefight/Text", "26");
    confirmText = Label("ButtonQuit/Text", "1018");
    buttonUpgradePlayer = Part<engine::Button>("FailViewBG/ButtonUpgrade");
    buttonSwitchPlayer = Part<engine::Button>("FailViewBG/ButtonSwitchPlayer");
    buttonQuit = Part<engine::Button>("ButtonQuit");
    buttonRefight = Part<engine::Button>("ButtonRefight");
    Connect(buttonUpgradePlayer.Get(),
            [] { LeaveWithClick(SceneType::HOMESCENE, EnterHomeSceneMode::HomeView_Character); });
    Connect(buttonSwitchPlayer.Get(), [] { LeaveWithClick(SceneType::HOMESCENE, EnterHomeSceneMode::HomeView); });
    Connect(buttonQuit.Get(), [] { LeaveWithClick(SceneType::HOMESCENE, EnterHomeSceneMode::HomeView_Map); });
    // A battle needs no home screen mode; nullopt leaves the stored one untouched.
    Connect(buttonRefight.Get(), [] { LeaveWithClick(SceneType::FIGHTSCENE, std::nullopt); });
    PlayTone("shibai");
}

void FailView::OnEnter(BaseContext& context) {
    BaseView::OnEnter(context);
    StopTime();
}

// Resumes at the remembered speed; after Leave that is already 1, so the normal speed stands.
void FailView::OnExit(BaseContext&) { StartTime(); }

void FailView::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    remap(titleText);
    remap(upgradePlayerText);
    remap(upgradeSwitchText);
    remap(refightText);
    remap(confirmText);
    remap(buttonUpgradePlayer);
    remap(buttonSwitchPlayer);
    remap(buttonQuit);
    remap(buttonRefight);
}

}  // namespace TarnGame
