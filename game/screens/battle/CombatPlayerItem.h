#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TarnGame {

class CharacterData;
class TarnEventArgs;

// One summon button of the HUD: the unit's portrait and energy cost, dimmed while
// the energy is short of the cost. A press spends the cost and sends the unit's
// squad out, one by one, for as long as the button lives.
class CombatPlayerItem : public engine::ComponentT<CombatPlayerItem> {
public:
    // Takes the unit at `index` of the HUD's reversed line-up.
    void Init(std::int32_t index);
    // Shows the key that presses it (1 to 8); 0 shows none.
    void SetKeyHint(int key);
    // What a tap on the button does.
    void Press();
    // Button and portrait white and the cost in its own colour while affordable,
    // both dark grey and the cost red while not.
    void RefreshTint();
    bool Affordable() const;

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> mpConsumeText;
    engine::Ref<engine::Button> combatPlayerBtn;
    engine::Ref<engine::Image> playerIcon;
    engine::Ref<engine::Text> keyText;
    std::int32_t index = 0;
    std::shared_ptr<CharacterData> characterData;
    glm::vec4 originalMpConsumeColor{1.0f};
    glm::vec4 combatPlayerBtnChangeColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    glm::vec4 combatPlayerBtnOriginalColor{1.0f};
    std::vector<std::string> fightCandidateList;

private:
    void OnChangeEnergy(engine::Object* sender, const TarnEventArgs& args);
    bool wired_ = false;
};

}  // namespace TarnGame
