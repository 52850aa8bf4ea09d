#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace TarnGame {

class ButtonAds;
class ButtonCoin;
class ButtonDiamond;
class CharacterData;

enum class SelectItemType : std::int32_t { Dabenying = 0, Character = 1, Tower = 2, Player = 3 };

// What a tappable figure of the home scene is: a unit of the roster (its level above
// it and, while it is locked and in the middle, its unlock prices under it), the
// headquarters, or the hero.
class CharacterSelectItem : public engine::ComponentT<CharacterSelectItem> {
public:
    static constexpr const char* kUnlockButtonKey = "1015";
    // The shade a locked unit stands in, and how far it covers its colours.
    static inline const glm::vec4 kLockedShade{0.1f, 0.12f, 0.18f, 1.0f};
    static constexpr float kLockedShadePhase = 0.55f;

    void Init(SelectItemType type, std::int32_t index, std::int32_t sort, std::string id, bool unlocked);
    void Start() override;
    // Fields: itemType, characterId (for an item authored in a scene).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    std::int32_t ItemIndex() const { return itemIndex; }
    void SetItemIndex(std::int32_t index) { itemIndex = index; }
    const std::string& CharacterId() const { return characterId; }
    // The unit record, or none for the hero and an unknown id.
    CharacterData* Unit() const;

    // Waits `time`, plays the idle flourish once, then idles again.
    void CountAnimationStop(float time);
    void DisplayCurrentCharacterUi(std::int32_t index);
    void HideOtherCharacterUi(std::int32_t index);
    // The unlock effect, then the unlocked idle and the level label.
    void UnlockEffectAndAnimation();
    void AddPlayerLevel(std::int32_t level);

    SelectItemType itemType = SelectItemType::Character;
    std::int32_t itemIndex = 0;
    std::string characterId;
    std::int32_t sortId = 0;
    bool isUnlock = false;
    engine::Ref<ButtonCoin> goldUnlockbtn;
    engine::Ref<engine::Node> goldUnlockObj;
    engine::Ref<ButtonAds> adsUnlockbtn;
    engine::Ref<engine::Node> adsUnlockObj;
    engine::Ref<ButtonDiamond> diamondUnlockbtn;
    engine::Ref<engine::Node> diamondUnlockObj;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> goldCost, adsCost, diamondCost;
    engine::Ref<engine::Text> goldTest, adsTest, diamondTest;
    float ParticleSystemTime = 0.0f;

private:
    void FindParts();
    void UnlockPlayer();
    void ShowLevel();
    void PlayIdle(const char* name, bool loop) const;
    engine::Sequence Flourish(float wait);
    engine::Sequence UnlockSequence();
    engine::SequenceId flourish_ = 0;
};

}  // namespace TarnGame
