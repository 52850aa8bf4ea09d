/*
 * Presents one unit in a selection list: portrait, cost, and the mask, tick and lock that express
 * its status. FindParts locates the template's nodes partly by child index and partly by path, and
 * wires the button to whatever callback is current. Init fills the item for a unit id and starting
 * status, RefreshStatus later changes the status alone, and both draw it through Mark.
 */
#include "game/screens/battle/FightCharacterSelectItem.h"

#include <cstdio>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "game/data/CharacterData.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/battle/UnitPortraits.h"

namespace TarnGame {
namespace {

constexpr const char* kWhere = "fight_candidate_item template: ";

engine::Node* ChildAt(engine::Node* parent, std::size_t index) {
    // Checks the bound before GetChild and names the parent, so a reshaped template fails with a
    // readable message.
    if (!parent || parent->ChildCount() <= index)
        throw engine::ContentError(std::string(kWhere) + "too few children under " + (parent ? parent->Name() : "?"));
    return parent->GetChild(index);
}

void Show(engine::Node* node, bool shown) {
    // Hides by zero scale, not by deactivating the node; showing it again sets the scale to 1,
    // whatever the template had.
    if (node) node->SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f, shown ? 1.0f : 0.0f, 1.0f));
}

void Catch(engine::Node* node, bool catches) {
    if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) image->SetRaycastTarget(catches);
}

}  // namespace

void FightCharacterSelectItem::InitOnce() { FindParts(); }

void FightCharacterSelectItem::FindParts() {
    engine::Node* root = GetNode();
    engine::Node* first = ChildAt(root, 0);
    // Position carries the meaning: under the root's first child, 0 is the portrait, 1 the mask
    // and 2 the tick. Reordering them in the template would mix them up.
    playerImage = ChildAt(first, 0)->GetComponent<engine::Image>();
    maskTra = ChildAt(first, 1);
    checkTra = ChildAt(first, 2);
    // The first button below the item (pooled items are found while inactive).
    clickButton = first->GetComponent<engine::Button>();
    engine::Node* cost = root->Find("Image/Image/Text");
    enemyText = cost ? cost->GetComponent<engine::Text>() : nullptr;
    lockImg = root->Find("button_player/lock");
    if (!playerImage || !clickButton || !enemyText || !lockImg)
        throw engine::ContentError(std::string(kWhere) + "a portrait, a button, a cost label and a lock are needed");
    clickButton->onClick.Add([this] {
        // Reads the member at click time, so a later Init can swap the callback without touching
        // the listener.
        if (callback) callback(*this);
    });
}

void FightCharacterSelectItem::Init(std::string id, FightCharacterSelectItemStatus initial, Callback onClick) {
    // Covers an Init that comes before InitOnce.
    if (!clickButton) FindParts();
    characterId = std::move(id);
    status = initial;
    callback = std::move(onClick);
    const StrategyGameData* data = StrategyGameData::Instance.get();
    const auto& units = data->characterDataConfig.characterDataDictionary;
    // An unknown id isn't an error here: the previous cost and portrait stay.
    if (const auto found = units.find(characterId); found != units.end()) {
        char cost[24];
        std::snprintf(cost, sizeof cost, "%g", static_cast<double>(found->second->mpConsume));
        enemyText->SetText(cost);
        playerImage->SetSprite(UnitPortraits::For(*found->second));
    }
    switch (status) {
        case FightCharacterSelectItemStatus::Selected:
        // A Candidate starts out looking like a Selected item.
        case FightCharacterSelectItemStatus::Candidate: Mark(true, true, false, true); break;
        case FightCharacterSelectItemStatus::Locked: Mark(true, false, true, false); break;
        case FightCharacterSelectItemStatus::UnSelected: Mark(false, false, false, false); break;
    }
}

void FightCharacterSelectItem::RefreshStatus(FightCharacterSelectItemStatus next) {
    status = next;
    switch (status) {
        case FightCharacterSelectItemStatus::Selected: Mark(true, true, false, true); break;
        case FightCharacterSelectItemStatus::UnSelected: Mark(false, false, false, false); break;
        case FightCharacterSelectItemStatus::Locked: Mark(true, false, true, false); break;
        // Unlike in Init, the marks stay as they were; only the stored status changes.
        case FightCharacterSelectItemStatus::Candidate: break;
    }
}

void FightCharacterSelectItem::HideMarks() {
    Show(maskTra.Get(), false);
    Show(checkTra.Get(), false);
    Show(lockImg.Get(), false);
}

void FightCharacterSelectItem::Mark(bool mask, bool tick, bool lock, bool maskCatches) {
    Show(maskTra.Get(), mask);
    Show(checkTra.Get(), tick);
    Show(lockImg.Get(), lock);
    // Mask and tick share one flag; the lock's own is not touched here.
    Catch(maskTra.Get(), maskCatches);
    Catch(checkTra.Get(), maskCatches);
}

void FightCharacterSelectItem::RemapRefs(const engine::RefRemap& remap) {
    remap(maskTra);
    remap(checkTra);
    remap(clickButton);
    remap(playerImage);
    remap(enemyText);
    remap(lockImg);
}

}  // namespace TarnGame
