#pragma once
#include "engine/core/Ref.h"
#include "game/screens/battle/BattleScreenView.h"

namespace TarnGame {

// The defeat screen of a main-mission stage: back home to upgrade the hero, to change
// the line-up or to the map, or the same stage again.
class FailView : public engine::ComponentT<FailView, BattleScreenView> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> titleText, upgradePlayerText, upgradeSwitchText, refightText, confirmText;
    engine::Ref<engine::Button> buttonUpgradePlayer, buttonSwitchPlayer, buttonQuit, buttonRefight;
};

}  // namespace TarnGame
