#pragma once
#include "game/combat/Movement.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame::StrategyGameKit {

// Steps a unit away from (or toward) its target after an attack, for the
// dodge distance at the archetype's backward speed, then back to idle.
class DodgeMovement : public engine::ComponentT<DodgeMovement, Movement> {
public:
    Movement* Init(Character* owner) override;
    void OnEnable() override;
    void OnDisable() override;
    void GainingControl() override;
    bool LosingControl() override;
    bool DoMove() override;
    StrategyGameKit::AnimationState AnimationState() const override;

    void ReturnIdle(engine::Object* sender, const TarnEventArgs& e);

    float dodgeDistance = 0.0f;
    float theta = 0.0f;
    float speed = 0.0f;
    bool forwardDodge = false;
};

}  // namespace TarnGame::StrategyGameKit
