#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/framework/TarnEventCallback.h"
#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

// The root screen of the home scene: the menu buttons, the hero standing in his
// gear beside the roster, the screen the player came back to, the rate-us prompt,
// and the back key's quit dialog. It lives as long as the scene.
class HomeSceneMainMenuView : public engine::ComponentT<HomeSceneMainMenuView, HomeScreenView> {
public:
    static constexpr const char* kHeroTemplate = "Prefab/Character/Player";
    static inline const glm::vec3 kHeroPosition{-4.2f, 1.5f, 0.0f};
    static constexpr float kHeroScale = 1.2f;
    static constexpr const char* kHeroSortingLayer = "BackGround";

    ~HomeSceneMainMenuView() override;

    static HomeSceneMainMenuView* Instance() { return instance; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: heroRemovals (pairs of a path under the hero's root, "" for the root
    // itself, and a component type: the battle parts the standing hero goes without),
    // besides the view's own.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    // Builds the hero in the profile's gear where the menu shows him.
    void GeneratePlayer();

    engine::Ref<engine::Button> btn_setting, btn_signin, btn_play, btn_activity, btn_embattle;
    engine::Ref<engine::Text> playText, activityText, embattleText;
    engine::Ref<engine::Node> obj;
    engine::Ref<engine::Node> redPointObj;
    std::string currentWeaponId, currentEquipId, originalWeaponId, originalEquipId;
    bool isStopRaycast = false;
    std::vector<std::vector<std::string>> heroRemovals;

private:
    void OnDailyGiftEnd(engine::Object* sender, const TarnEventArgs& args);
    void OnUnlockRedPoint(engine::Object* sender, const TarnEventArgs& args);
    void OpenEntryScreen();
    void StripBattleParts(engine::Node& hero) const;
    void Back();

    static inline HomeSceneMainMenuView* instance = nullptr;
};

}  // namespace TarnGame
