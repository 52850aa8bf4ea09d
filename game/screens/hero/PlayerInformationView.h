#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/screens/hero/CutPageType.h"
#include "game/screens/home/HomeScreenView.h"

namespace engine {
class Image;
}

namespace TarnGame {

class TarnGameObject;

// The hero screen: the hero in his gear, his attack, defence and hit points, and
// two pages, the bow and the outfit, each showing the level worn beside the next
// one with its price buttons. A purchase puts the next level on the hero at once,
// counts the numbers up and floats the gain over them. Built once per scene; a
// pop only hides it, so the open page stays while the scene lives.
class PlayerInformationView : public engine::ComponentT<PlayerInformationView, HomeScreenView> {
public:
    static constexpr const char* kHeroTemplate = "Prefab/Character/Player";
    static constexpr const char* kGainTemplate = "View/HomeScene/PlayerInfoText";
    static constexpr const char* kGearAtlas = "Sprites/Hero/";
    static constexpr float kHeroScale = 150.0f;
    static constexpr float kTopColumnX = 279.0f;
    static constexpr float kGainRise = 20.0f;
    static constexpr float kGainSeconds = 1.0f;
    static constexpr float kAttackLerp = 0.1f;
    static constexpr float kDefenceLerp = 0.2f;
    static constexpr float kHpLerp = 0.02f;
    static constexpr float kSnap = 0.5f;

    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: heroRemovals (pairs of a path under the hero's root, "" for the root,
    // and a component type: the battle parts the hero on show goes without),
    // heroPosition ([x, y], the hero's place on the screen), besides the view's own.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    void ShowPage(CutPageType page);
    void UpgradeWeapon();
    void UpgradeEquip();
    // Builds the hero in the profile's gear where the screen shows him.
    void GeneratePlayer();
    // After `delay`, the hero draws his bow once, then idles again.
    engine::Sequence PlayerCosplayAnimation(float delay);

    CutPageType cutPageType = CutPageType::Weapon;
    bool isUpgradeWeapon = false;
    bool isUpgradeEquip = false;
    float currentAttackValue = 0, nextAttackValue = 0;
    float currentDefenceValue = 0, nextDefenceValue = 0;
    float currentHpValue = 0, nextHpValue = 0;
    engine::Ref<engine::Text> attackText, defenceText, hpText;
    engine::Ref<engine::Node> player;
    std::vector<std::vector<std::string>> heroRemovals;
    glm::vec2 heroPosition{-450.0f, -120.0f};

private:
    struct Column;
    void FillPage(CutPageType page);
    void FillWeaponPage();
    void FillEquipPage();
    void ShowStats();
    void ShowColumn(engine::Node* column, const Column& shown, const std::vector<const char*>& values,
                    const char* iconPath) const;
    void SetUpButtons(const std::string& row, TarnGameObject* record, bool isFullLevel, void (PlayerInformationView::*upgrade)());
    void FloatGain(engine::Text* stat, float gain);
    void RebuildPlayer();
    void SetHeroCovered(bool covered);
    void StripBattleParts(engine::Node& hero) const;

    float beforeColumnX_[2] = {0, 0};
    engine::SequenceId pose_ = 0;
};

}  // namespace TarnGame
