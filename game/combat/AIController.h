#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/CombatRecords.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame::StrategyGameKit {

class Character;

// A dormant shooter: once allowed it counts its cool-down down and then runs an
// attack step every frame, which launches nothing. No battle creates one.
class AIController : public engine::ComponentT<AIController> {
public:
    void Init(Character* owner, const std::string& aiId);
    void AllowShoot(engine::Object*, const TarnEventArgs&) { allowShoot = true; }
    void SetAllowShoot(bool allow) { allowShoot = allow; }
    void Update() override;

    engine::Ref<Character> character;
    std::shared_ptr<AIData> aiData;
    float coolDownTimer = 0.0f;
    std::vector<engine::Ref<Character>> targetList;
    bool allowShoot = false;
    // Attack steps taken; the step itself launches nothing.
    int attackSteps = 0;
};

}  // namespace TarnGame::StrategyGameKit
