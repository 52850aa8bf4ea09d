#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/PoolObject.h"

namespace TarnGame {

enum class FightCharacterSelectItemStatus : std::int32_t { Locked = 0, UnSelected = 1, Selected = 2, Candidate = 3 };

// A unit of the line-up editor, pooled: in the grid it is locked (not owned),
// unselected or selected (in the line-up); in the line-up row it is a candidate.
// A click hands the item to the editor.
class FightCharacterSelectItem : public engine::ComponentT<FightCharacterSelectItem, PoolObject> {
public:
    using Callback = std::function<void(FightCharacterSelectItem&)>;

    void InitOnce() override;
    void Init(std::string characterId, FightCharacterSelectItemStatus status, Callback callback);
    void RefreshStatus(FightCharacterSelectItemStatus status);
    FightCharacterSelectItemStatus Status() const { return status; }
    const std::string& CharacterId() const { return characterId; }
    // Hides the row's marks (a candidate shows only its portrait).
    void HideMarks();

    void RemapRefs(const engine::RefRemap& remap) override;

    FightCharacterSelectItemStatus status = FightCharacterSelectItemStatus::Locked;
    engine::Ref<engine::Node> maskTra, checkTra;
    engine::Ref<engine::Button> clickButton;
    std::string characterId;
    engine::Ref<engine::Image> playerImage;
    engine::Ref<engine::Text> enemyText;
    engine::Ref<engine::Node> lockImg;
    Callback callback;

private:
    void Mark(bool mask, bool tick, bool lock, bool maskCatches);
    void FindParts();
};

}  // namespace TarnGame
