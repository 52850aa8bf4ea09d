#pragma once
#include <memory>

#include "game/combat/Movement.h"
#include "game/data/CharacterData.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame::StrategyGameKit {

// Idling. In fight (type 0) it is a pass-through to walking while the battle
// goes on; free idling (type 1) and idling after the result stay put.
class IdleMovement : public engine::ComponentT<IdleMovement, Movement> {
public:
    Movement* Init(Character* owner) override;
    void OnEnable() override;
    void OnDisable() override;
    void GainingControl() override;
    bool DoMove() override;
    StrategyGameKit::AnimationState AnimationState() const override;

    void KeepIdle(engine::Object* sender, const TarnEventArgs& e);

    std::int32_t idleType = 0;
    bool keepIdle = false;
};

// The hero's placeholder movement: it stands; his walking is his controller's.
class PlayerMovement : public engine::ComponentT<PlayerMovement, Movement> {
public:
    Movement* Init(Character* owner) override;
    bool DoMove() override { return true; }
    StrategyGameKit::AnimationState AnimationState() const override { return StrategyGameKit::AnimationState::MOBILE0; }

    float speed = 0.0f;
    std::shared_ptr<TarnGame::CharacterData> characterData;
    bool warning = false;
    engine::Ref<Character> target;
};

}  // namespace TarnGame::StrategyGameKit
