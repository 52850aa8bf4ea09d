#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

class TarnEventArgs;

// The health bar above a unit or a base: it remembers the blood it last showed and
// refills its bar when its character is hit.
class BloodPanel : public engine::ComponentT<BloodPanel> {
public:
    void Init(StrategyGameKit::Character* shown, float current, float max);
    void ChangeBlood(float current, float max);
    // Shows the stored values now. Hits show on their CHANGE_BLOOD; healing,
    // which posts nothing, shows through this.
    void Redraw();

    void OnEnable() override;
    void OnDisable() override;

    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Image> bloodBar;
    float lastTimeBlood = 0.0f;
    float currentBlood = 0.0f;
    float bloodMax = 0.0f;
    float lerp_fillAmount = 0.0f;
    engine::Ref<StrategyGameKit::Character> character;

private:
    void OnChangeBlood(engine::Object* sender, const TarnEventArgs& args);
};

}  // namespace TarnGame
