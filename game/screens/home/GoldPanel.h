#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace TarnGame {

class HUDText;

// Gold with a rolling figure: a change rolls the figure to the new amount over half
// a second, with the gain or the loss floating beside it.
class GoldPanel : public engine::ComponentT<GoldPanel> {
public:
    void Init();
    void Play(std::int32_t oldValue, std::int32_t newValue);

    void Awake() override;
    void Update() override;
    // Fields: goldText, tip, goldAnimator (paths from the template's root).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> goldText;
    engine::Ref<HUDText> tip;
    engine::Ref<engine::Animator> goldAnimator;
    float oldGold = 0.0f;
    float newGold = 0.0f;
    std::int32_t oldGoldInt = 0;
    std::int32_t newGoldInt = 0;
    float time = 0.0f;
    bool play = false;
    std::int32_t cost = 0;
    float delta = 0.0f;

private:
    void ShowFigure(float value);
    void ShowTip(bool shown);
};

}  // namespace TarnGame
