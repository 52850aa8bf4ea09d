#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "game/combat/DamageInfo.h"
#include "game/combat/Movement.h"
#include "game/framework/TarnEventArgs.h"

namespace engine {
class SpriteRenderer;
}

namespace TarnGame::StrategyGameKit {

// The hit-stun a damaged character is held in for its hit's hold time; a base
// flashes instead and tells the battle it is under attack.
class DamageMovement : public engine::ComponentT<DamageMovement, Movement> {
public:
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    Movement* Init(Character* owner) override;
    void OnEnable() override;
    void OnDisable() override;
    void GainingControl() override;
    bool DoMove() override;
    StrategyGameKit::AnimationState AnimationState() const override { return StrategyGameKit::AnimationState::HIT; }
    void RemapRefs(const engine::RefRemap& remap) override;

    void ReturnIdle(engine::Object* sender, const TarnEventArgs& e);

    float holdTime = 0.0f;
    DamageInfo damageinfo;
    glm::vec4 gray{0.85f, 0.85f, 0.85f, 1.0f};
    engine::Ref<engine::SpriteRenderer> baseSprite;
};

}  // namespace TarnGame::StrategyGameKit
