#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/battle/FightCharacterSelectItem.h"
#include "game/ui/BaseView.h"

namespace TarnGame {

// The line-up editor: the grid of the roster's units and the row of up to eight
// that go into battle. Every change is stored at once; confirm keeps it, close puts
// back the line-up the editor opened with. It is built afresh at every opening.
class FightCharacterSelectView : public engine::ComponentT<FightCharacterSelectView, BaseView> {
public:
    static constexpr std::size_t kRowSize = 8;
    static constexpr const char* kPrefabPath = "View/Common/fight_candidate_item";

    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: itemSlotList (paths of the row's slots), gridColumns, gridCell [width, height].
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    // What a click on an item does.
    void OnItemClicked(FightCharacterSelectItem& item);
    void Confirm();
    void Close();

    std::string prefabPath = kPrefabPath;
    std::vector<engine::Ref<engine::Node>> itemSlotList;
    std::map<std::string, engine::Ref<FightCharacterSelectItem>> selectItemDictionary;
    std::vector<engine::Ref<FightCharacterSelectItem>> candidateItemList;
    engine::Ref<engine::Text> unlockArmyText, combatText, makeSure;
    engine::Ref<engine::Button> confirm, close;
    engine::Ref<engine::Node> UnlockArmyPanel, CombatlineUpPanel;
    std::vector<std::string> currentList;
    int gridColumns = 9;
    glm::vec2 gridCell{116.0f, 140.0f};
    std::vector<std::string> slotPaths;

private:
    FightCharacterSelectItem* TakeItem(const std::string& id, FightCharacterSelectItemStatus status,
                                       engine::Node* parent);
    void Release(FightCharacterSelectItem* item);
    void LayOutRow();
    void PlaceInGrid(FightCharacterSelectItem& item, std::size_t position) const;
};

}  // namespace TarnGame
