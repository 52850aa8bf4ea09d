#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/combat/HealthBar.h"

namespace engine {
class Image;
}

namespace TarnGame {

class HUDText;
class TarnEventArgs;

// The health bar above a unit or a base. Its character hands it every change of
// blood; it remembers the blood it last showed and refills its bar at once. It
// is also the listener of the hurt box's CHANGE_BLOOD announcement, which the bus
// would otherwise report as unheard on every hit; a hit on its own character
// shows the values it already holds. A loss rises over the bar as a floating
// number ("-12.5"); healing shows nothing.
class BloodPanel : public engine::ComponentT<BloodPanel, StrategyGameKit::HealthBar> {
public:
    void Init(StrategyGameKit::Character* shown, float current, float max) override;
    // Hits and healing alike, as the character assigns its blood.
    void ChangeBlood(float current, float max) override;
    // Shows the stored values now.
    void Redraw();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // The loss as its floating text shows it: "-" and the difference in its shortest decimal form.
    static std::string LossText(float loss);

    engine::Ref<HUDText> hudText;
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
