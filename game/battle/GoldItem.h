#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Sequence.h"
#include "game/data/DataEnums.h"
#include "game/framework/PoolObject.h"

namespace TarnGame {

// A coin or gem thrown out of a dead opponent: it hops to the ground beside the body,
// waits, and flies to its HUD counter, then goes back to its pool. A sky unit's loot
// has no ground to land on and flies at once.
class GoldItem : public engine::ComponentT<GoldItem, PoolObject> {
public:
    static constexpr float kSkyWait = 0.05f;
    static constexpr float kJumpHeight = 0.3f;
    static constexpr float kJumpTime = 0.5f;
    static constexpr float kFlyTime = 0.7f;

    void Init(const glm::vec3& startPosition, const glm::vec3& endPosition, float waitTime, GameCashType type,
              CharacterType characterType);

    float flyWaitTime = 0.0f;
    GameCashType cashType = GameCashType::GOLD;

private:
    engine::Sequence Fly(bool jump, glm::vec3 endPosition);
};

}  // namespace TarnGame
