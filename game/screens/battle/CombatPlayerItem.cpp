/*
 * Drives one summon button from the line-up entry it is given. Init looks up the template parts,
 * resolves the position to a unit id and then to its CharacterData, and fills in portrait and
 * cost. From then on CHANGE_ENERGY events re-tint the button, and a click goes through Press to
 * PressSummon. Until characterData is set, Press and RefreshTint do nothing and Affordable is
 * false.
 */
#include "game/screens/battle/CombatPlayerItem.h"

#include <cstdio>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "game/battle/SummonPress.h"
#include "game/data/CharacterData.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "game/screens/battle/FightView.h"
#include "game/screens/battle/UnitPortraits.h"
#include "game/ui/TemplatePart.h"

namespace TarnGame {
namespace {

const glm::vec4 kShortColor{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void CombatPlayerItem::Init(std::int32_t position) {
    engine::Node* root = GetNode();
    mpConsumeText = TemplatePart<engine::Text>("combat_player", root, "Image/Image/Text");
    combatPlayerBtn = TemplatePart<engine::Button>("combat_player", root, "button_player");
    playerIcon = TemplatePart<engine::Image>("combat_player", root, "icon");
    // The key label is optional: a template without a "Key" child is accepted, and SetKeyHint does
    // nothing while keyText is unset.
    if (engine::Node* key = root->Find("Key")) keyText = key->GetComponent<engine::Text>();
    // Init may run again on the same item; a second listener would make one click press twice.
    if (!wired_) {
        combatPlayerBtn->onClick.Add([this] { Press(); });
        wired_ = true;
    }
    originalMpConsumeColor = mpConsumeText->Color();
    index = position;
    const FightView* hud = FightView::Instance();
    // With no HUD the list is empty, so the range check below throws for any position.
    fightCandidateList = hud ? hud->combatPlayerList : std::vector<std::string>{};
    if (position < 0 || static_cast<std::size_t>(position) >= fightCandidateList.size())
        throw engine::ContentError("combat_player: no line-up entry at " + std::to_string(position));
    const std::string& id = fightCandidateList[static_cast<std::size_t>(position)];
    const auto& units = StrategyGameData::Instance->characterDataConfig.characterDataDictionary;
    const auto found = units.find(id);
    if (found == units.end())
        throw engine::ContentError("characterDataConfig: the line-up names \"" + id + "\", which the table lacks");
    characterData = found->second;
    playerIcon->SetSprite(UnitPortraits::For(*characterData));
    char cost[24];
    // %g prints whole costs without decimals: 3.0 becomes "3", 2.5 stays "2.5".
    std::snprintf(cost, sizeof cost, "%g", static_cast<double>(characterData->mpConsume));
    mpConsumeText->SetText(cost);
    RefreshTint();
}

void CombatPlayerItem::SetKeyHint(int key) {
    // Key 3 shows "3"; 0 or a negative number clears the label.
    if (engine::Text* label = keyText.Get()) label->SetText(key > 0 ? std::to_string(key) : std::string());
}

bool CombatPlayerItem::Affordable() const { return characterData && CanAffordSummon(*characterData); }

void CombatPlayerItem::RefreshTint() {
    if (!characterData) return;
    // One affordability test drives all three colours, so they can't disagree within a refresh.
    const bool affordable = Affordable();
    const glm::vec4& tint = affordable ? combatPlayerBtnOriginalColor : combatPlayerBtnChangeColor;
    if (engine::Button* button = combatPlayerBtn.Get())
        if (engine::Graphic* image = button->TargetGraphic()) image->SetColor(tint);
    if (engine::Image* icon = playerIcon.Get()) icon->SetColor(tint);
    if (engine::Text* cost = mpConsumeText.Get()) cost->SetColor(affordable ? originalMpConsumeColor : kShortColor);
}

void CombatPlayerItem::Press() {
    // Forwards the press even while the button is tinted dark; affordability isn't tested here.
    if (characterData) PressSummon(*this, characterData);
}

void CombatPlayerItem::OnEnable() {
    TarnEventManager::Instance().AddListener(TarnEventType::CHANGE_ENERGY,
                                             TarnEventCallback::Of<&CombatPlayerItem::OnChangeEnergy>(this));
}

void CombatPlayerItem::OnDisable() {
    TarnEventManager::Instance().RemoveListener(TarnEventType::CHANGE_ENERGY,
                                                TarnEventCallback::Of<&CombatPlayerItem::OnChangeEnergy>(this));
}

void CombatPlayerItem::OnChangeEnergy(engine::Object*, const TarnEventArgs&) { RefreshTint(); }

// characterData and the copied id list aren't engine refs, so they are left out of the remapping.
void CombatPlayerItem::RemapRefs(const engine::RefRemap& remap) {
    remap(mpConsumeText);
    remap(combatPlayerBtn);
    remap(playerIcon);
    remap(keyText);
}

}  // namespace TarnGame
