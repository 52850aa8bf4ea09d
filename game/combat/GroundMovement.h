#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Movement.h"
#include "game/combat/TargetIndex.h"
#include "game/data/CharacterData.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame::StrategyGameKit {

// Walking toward the enemy base while searching both team lists for the nearest
// enemy; it slows to approach a noticed one, stops within attack range, and
// hands over to the attack movement once an attack is ready.
class GroundMovement : public engine::ComponentT<GroundMovement, Movement> {
public:
    Movement* Init(Character* owner) override;
    // Made ready for a pooled unit's next life.
    void Clear();
    void OnEnable() override;
    void OnDisable() override;
    void GainingControl() override;
    bool DoMove() override;
    StrategyGameKit::AnimationState AnimationState() const override;

    void FindTarget();
    void ForceFixDirection();
    void ReturnIdle(engine::Object* sender, const TarnEventArgs& e);
    void LockMovement(engine::Object* sender, const TarnEventArgs& e);

    void RemapRefs(const engine::RefRemap& remap) override;

    float speed = 0.0f;
    float speed_warning = 0.0f;
    std::shared_ptr<TarnGame::CharacterData> characterData;
    float theta = 0.0f;
    bool warning = false;
    bool hasFindOpponent = false;
    bool isChasing = false;
    const Team* opponentTeamList = nullptr;
    const Team* playerTeamList = nullptr;
    std::int32_t direction = 0;
    bool lockingMovement = false;
    engine::Ref<Character> minDistanceCharacter;
    float minDistance = 0.0f;
    std::int32_t targetType = 0;

private:
    // Walks or approaches the nearest candidate; `sign` is +1 facing right, -1 facing left.
    void Step(float sign);
    void Face(const Character& candidate);
    // Acts on the nearest enemy found: attack it when in reach and ready, approach
    // it when it is close, else walk on toward the enemy base.
    void Decide(Character& nearest);
    // The nearest enemy the owner may target, from the battle's team lists; none without them.
    NearestEnemy SearchNearest(const Character& owner);
};

}  // namespace TarnGame::StrategyGameKit
