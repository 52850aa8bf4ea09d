#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/battle/PadBattleControls.h"
#include "game/ui/BaseView.h"

namespace TarnGame {

class CombatPlayerItem;
class TarnEventArgs;

// The fight HUD, up for the whole battle: the energy counter (in endless mode also
// the battle's gold, diamonds and kills), the summon bar, the two touch zones that
// walk the hero, the pause button and a battle-speed button. It opens the result
// screen when the battle is decided.
//
// Keys 1 to 8 press the summon buttons from the left (a game controller plays it
// too, see PadBattleControls); the speed button doubles the
// game's time scale while the game runs (a new battle starts at normal speed). A
// battle begun with an empty line-up shows, in place of the bar, a button that
// opens the line-up editor; the bar is built from what the editor leaves.
class FightView : public engine::ComponentT<FightView, BaseView> {
public:
    static constexpr std::size_t kMaxButtons = 8;
    static constexpr float kFastTimeScale = 2.0f;

    static FightView* Instance() { return instance_; }

    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    // Back from the line-up editor opened on an empty bar: the bar takes the new line-up.
    void OnResume(BaseContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // The arrows and the pad walk the hero here, not the buttons.
    bool WalkedByFocus() const override { return false; }
    const PadBattleControls& Pad() const { return pad_; }

    // The summon buttons, left to right.
    const std::vector<engine::Ref<CombatPlayerItem>>& Buttons() const { return buttons_; }
    // Presses the summon button at `position` (from 0, left to right) as a tap would;
    // false when there is no such button.
    bool PressButton(std::size_t position);
    void ToggleSpeed();
    // With an empty bar: stops the game and opens the line-up editor.
    void OpenLineUp();

    engine::Ref<engine::Button> pauseBtn, speedBtn;
    engine::Ref<engine::Node> moveLeftBtn, moveRightBtn;
    std::vector<std::string> fightCandidateList;
    engine::Ref<engine::Node> normalObj, endlessObj;
    engine::Ref<engine::Text> energyText, endlessEnergyText, endlessGoldText, endlessDiamondText, endlessKillEnemyCount;
    engine::Ref<engine::Node> leftMoveCollider, rightMoveCollider;
    engine::Ref<engine::Node> parentTran;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Button> lineUpBtn;
    std::vector<std::string> combatPlayerList;
    bool hasFingerOnLeftButton = false;
    bool hasFingerOnRightButton = false;

private:
    void TakeLineUp();
    void BuildButtons();
    void ShowEnergy();
    void ShowDrops();
    void ShowKills();
    void ReadZones();
    void DriveHero();
    void ReadSummonKeys();
    bool InFront() const;
    void ShowSpeed();
    void OnCharacterDead(engine::Object* sender, const TarnEventArgs& args);
    void OnChangeEnergy(engine::Object* sender, const TarnEventArgs& args);
    void OnChangeDrops(engine::Object* sender, const TarnEventArgs& args);
    void OnGameWin(engine::Object* sender, const TarnEventArgs& args);
    void OnGameFail(engine::Object* sender, const TarnEventArgs& args);
    void OnBaseAttacked(engine::Object* sender, const TarnEventArgs& args);

    std::vector<engine::Ref<CombatPlayerItem>> buttons_;
    // What the kill label shows, so that it is rewritten only when the count changes.
    int shownKills_ = -1;
    float shownScale_ = -1.0f;
    bool editingLineUp_ = false;
    // Whether a finger was on a zone last frame (its release stops the walk).
    bool zonesHeld_ = false;
    PadBattleControls pad_;
    static inline FightView* instance_ = nullptr;
};

}  // namespace TarnGame
