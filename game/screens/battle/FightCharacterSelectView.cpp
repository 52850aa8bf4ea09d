/*
 * Builds a grid of unit items and a row of candidate items from one pool, and keeps the stored
 * line-up in step with the row. InitOnce copies the stored line-up, fills grid and row from it and
 * ends in LayOutRow, which places the row and writes its ids to the game data. Clicks arrive
 * through the callback that TakeItem hands to an item; they change the grid item's status and the
 * row together, then lay the row out again. Confirm therefore only pops the screen, while Close
 * first writes back a copy that is not empty. OnExit returns the items to the pool before the view
 * destroys itself.
 */
#include "game/screens/battle/FightCharacterSelectView.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/ResourceManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/TemplatePart.h"

namespace TarnGame {
namespace {

using Status = FightCharacterSelectItemStatus;
constexpr std::int32_t kPoolCreateCount = 5;

void PlayUiTone(const char* tone) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(tone);
}

// Throws instead of returning null, so callers can use the reference without a check.
StrategyGameData& Data() {
    if (!StrategyGameData::Instance) throw engine::ContentError("FightCharacterSelectView: the game data is not loaded");
    return *StrategyGameData::Instance;
}

// Both anchors sit at the parent's centre, so `position` is an offset from that centre whatever
// the parent's size. A node without a RectTransform is only reparented and rescaled.
void Place(engine::Node* node, engine::Node* parent, glm::vec2 position) {
    node->SetParent(parent, false);
    node->SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = node->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin(glm::vec2(0.5f));
        rect->SetAnchorMax(glm::vec2(0.5f));
        rect->SetAnchoredPosition(position);
    }
}

}  // namespace

void FightCharacterSelectView::InitOnce() {
    engine::Node* root = GetNode();
    unlockArmyText = TemplatePart<engine::Text>("FightCharacterSelectView", root, "bg/Text (1)");
    combatText = TemplatePart<engine::Text>("FightCharacterSelectView", root, "bg/Image/Text");
    makeSure = TemplatePart<engine::Text>("FightCharacterSelectView", root, "bg/Button/Text");
    confirm = TemplatePart<engine::Button>("FightCharacterSelectView", root, "bg/Button");
    close = TemplatePart<engine::Button>("FightCharacterSelectView", root, "bg/btn_close");
    // The slots keep the order of slotPaths, because LayOutRow puts row item i on slot i.
    itemSlotList.clear();
    for (const std::string& path : slotPaths) itemSlotList.emplace_back(root->Find(path));
    UnlockArmyPanel = root->Find("bg/UnlockArmy");
    CombatlineUpPanel = root->Find("bg/Image/CombatlineUp");
    if (!UnlockArmyPanel || !CombatlineUpPanel || itemSlotList.size() < kRowSize)
        throw engine::ContentError("FightCharacterSelectView template: needs bg/UnlockArmy, bg/Image/CombatlineUp and "
                                   "eight slots");
    unlockArmyText->SetText(LTLocalization::GetText("1016"));
    combatText->SetText(LTLocalization::GetText("1017"));
    makeSure->SetText(LTLocalization::GetText("1018"));
    confirm->onClick.Add([this] { Confirm(); });
    close->onClick.Add([this] { Close(); });

    StrategyGameData& data = Data();
    // This copy is what Close puts back. It has to be taken before LayOutRow runs below, since
    // that call overwrites the stored list.
    currentList = data.fightCandidateConfig.FightCandidateList();
    const auto& line = currentList;
    const auto& units = data.characterDataConfig.characterDataList;
    // The last two records of the list (the keep and the summoned skeleton) are no
    // one's to pick.
    const std::size_t shown = units.size() >= 2 ? units.size() - 2 : 0;
    // With 12 records `shown` is 10 and indices 0 to 9 get an item. With fewer than two it is 0,
    // where a plain unsigned subtraction would wrap to a huge count.
    for (std::size_t i = 0; i < shown; ++i) {
        const CharacterData& unit = *units[i];
        Status status = Status::UnSelected;
        if (!unit.Unlock()) {
            status = Status::Locked;
        } else if (std::find(line.begin(), line.end(), unit.Id) != line.end()) {
            status = Status::Selected;
        }
        FightCharacterSelectItem* item = TakeItem(unit.Id, status, UnlockArmyPanel.Get());
        // The cell follows the record's index, not the number of items made, so a failed take
        // leaves a gap and the later units keep their places.
        if (!item) continue;
        PlaceInGrid(*item, i);
        // Keyed by unit id so that a click on a candidate can find the grid item of the same unit.
        selectItemDictionary[unit.Id] = item;
    }
    for (const std::string& id : line)
        if (FightCharacterSelectItem* item = TakeItem(id, Status::Candidate, CombatlineUpPanel.Get()))
            candidateItemList.emplace_back(item);
    LayOutRow();
}

void FightCharacterSelectView::OnEnter(BaseContext& context) {
    if (FightCharacterSelectContext::a) useMask = false;
    BaseView::OnEnter(context);
    GetNode()->SetActive(true);
    FightCharacterSelectContext::a = false;
}

void FightCharacterSelectView::OnExit(BaseContext&) {
    // The items go back to their pool before the view's node goes.
    for (auto& [id, item] : selectItemDictionary) Release(item.Get());
    for (auto& item : candidateItemList) Release(item.Get());
    // The refs are dropped once the items are released, so the view keeps no hold on items the
    // pool owns again.
    selectItemDictionary.clear();
    candidateItemList.clear();
    DestroySelf();
}

// Puts a pooled item at the parent's centre for the moment; PlaceInGrid or LayOutRow gives it its
// real place. When the pool yields no node, or one without the component, it logs and returns
// null, so callers must check. The callback captures this view, which is why the items have to be
// released before the view is destroyed.
FightCharacterSelectItem* FightCharacterSelectView::TakeItem(const std::string& id, Status status,
                                                             engine::Node* parent) {
    engine::Node* node = ResourceManager::Instance().GetObjectFromPool(
        prefabPath, true, kPoolCreateCount, PoolObjectTypeOf<FightCharacterSelectItem>());
    auto* item = node ? node->GetComponent<FightCharacterSelectItem>() : nullptr;
    if (!item) {
        engine::Log::Error("FightCharacterSelectView: no item from the pool \"" + prefabPath + "\"");
        return nullptr;
    }
    Place(node, parent, glm::vec2(0.0f));
    item->Init(id, status, [this](FightCharacterSelectItem& clicked) { OnItemClicked(clicked); });
    return item;
}

void FightCharacterSelectView::Release(FightCharacterSelectItem* item) {
    if (item) ResourceManager::Instance().ReturnObjectToPool(item->GetNode());
}

// Centres each full row on the panel and puts the first two rows half a cell above and below its
// middle. With 9 columns and cells of 116 by 140, position 0 lands at x = (0 - 4) * 116 = -464, y
// = 70; position 13 is column 4 of row 1, at x = 0, y = 70 - 140 = -70. The minimum of one column
// keeps the division from hitting zero.
void FightCharacterSelectView::PlaceInGrid(FightCharacterSelectItem& item, std::size_t position) const {
    const int columns = std::max(gridColumns, 1);
    const int column = static_cast<int>(position) % columns;
    const int row = static_cast<int>(position) / columns;
    const float x = (static_cast<float>(column) - (static_cast<float>(columns) - 1.0f) * 0.5f) * gridCell.x;
    const float y = gridCell.y * 0.5f - static_cast<float>(row) * gridCell.y;
    Place(item.GetNode(), UnlockArmyPanel.Get(), {x, y});
}

void FightCharacterSelectView::OnItemClicked(FightCharacterSelectItem& item) {
    switch (item.Status()) {
        case Status::Locked: PlayUiTone("bunengdian"); return;
        case Status::UnSelected: {
            // With eight candidates in the row the click changes nothing and plays the same tone
            // as a locked unit.
            if (candidateItemList.size() >= kRowSize) {
                PlayUiTone("bunengdian");
                return;
            }
            PlayUiTone("UI_Click");
            item.RefreshStatus(Status::Selected);
            if (FightCharacterSelectItem* added = TakeItem(item.CharacterId(), Status::Candidate, CombatlineUpPanel.Get()))
                candidateItemList.emplace_back(added);
            LayOutRow();
            return;
        }
        case Status::Selected: {
            PlayUiTone("UI_Click");
            item.RefreshStatus(Status::UnSelected);
            // The clicked item is the grid's, so its partner in the row is matched by unit id, not
            // by address.
            const auto first = std::find_if(candidateItemList.begin(), candidateItemList.end(), [&](const auto& ref) {
                return ref.Get() && ref->CharacterId() == item.CharacterId();
            });
            if (first != candidateItemList.end()) {
                // Released before the erase, because erasing makes `first` invalid.
                Release(first->Get());
                candidateItemList.erase(first);
            }
            LayOutRow();
            return;
        }
        case Status::Candidate: {
            PlayUiTone("UI_Click");
            if (const auto found = selectItemDictionary.find(item.CharacterId());
                found != selectItemDictionary.end() && found->second) {
                found->second->RefreshStatus(Status::UnSelected);
            } else {
                engine::Log::Error("FightCharacterSelectView: no grid item for the unit \"" + item.CharacterId() + "\"");
            }
            // Here the clicked item is the row's own, so it is found by address. Its id is read
            // above and its ref erased before the item goes back to the pool.
            const auto self = std::find_if(candidateItemList.begin(), candidateItemList.end(),
                                           [&](const auto& ref) { return ref.Get() == &item; });
            if (self != candidateItemList.end()) candidateItemList.erase(self);
            Release(&item);
            LayOutRow();
            return;
        }
    }
}

// Packs the row from slot 0 and stores the ids in that order. Taking item 2 out of a row of five
// moves items 3 and 4 to slots 2 and 3, so a removal leaves no gap. An empty row is stored as an
// empty list.
void FightCharacterSelectView::LayOutRow() {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < candidateItemList.size(); ++i) {
        FightCharacterSelectItem* item = candidateItemList[i].Get();
        if (!item) continue;
        // An item without a usable slot stays at the panel's centre.
        glm::vec2 at(0.0f);
        if (i < itemSlotList.size())
            if (engine::Node* slot = itemSlotList[i].Get())
                if (auto* rect = slot->GetComponent<engine::RectTransform>()) at = rect->AnchoredPosition();
        Place(item->GetNode(), CombatlineUpPanel.Get(), at);
        item->HideMarks();
        ids.push_back(item->CharacterId());
    }
    Data().fightCandidateConfig.SetFightCandidateList(std::move(ids));
}

void FightCharacterSelectView::Confirm() {
    PlayUiTone("UI_Click");
    ContextManager::Instance().Pop();
}

void FightCharacterSelectView::Close() {
    PlayUiTone("UI_Click");
    // When the editor opened on an empty line-up nothing is written back, and the picks made since
    // stay stored.
    if (!currentList.empty()) Data().fightCandidateConfig.SetFightCandidateList(currentList);
    ContextManager::Instance().Pop();
}

// Must run before InitOnce, which walks slotPaths and throws when it has fewer than eight entries.
// A gridCell that does not hold exactly two numbers leaves the current cell size in place.
void FightCharacterSelectView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    BaseView::Read(fields, reader);
    slotPaths = reader.Get(fields, "itemSlotList", slotPaths);
    gridColumns = reader.Get(fields, "gridColumns", gridColumns);
    const auto cell = reader.Get<std::vector<float>>(fields, "gridCell", {});
    if (cell.size() == 2) gridCell = {cell[0], cell[1]};
}

// Hands over the refs found under the view's root; those to pooled items are not included.
void FightCharacterSelectView::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    for (auto& slot : itemSlotList) remap(slot);
    remap(unlockArmyText);
    remap(combatText);
    remap(makeSure);
    remap(confirm);
    remap(close);
    remap(UnlockArmyPanel);
    remap(CombatlineUpPanel);
}

}  // namespace TarnGame
