#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/TemplateNames.h"

namespace skeleton {
class SkeletonAnimation;
}
namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

// The archer of the home screen: a hero figure that, when allowed, draws and
// shoots a volley of the equipped bow's arrows on a fixed beat, at a fixed angle
// and speed.
class PlayerShootHelper : public engine::ComponentT<PlayerShootHelper> {
public:
    static constexpr float kBeat = 1.767f;
    static constexpr float kVolleyAngle = 25.0f;
    static constexpr float kVolleySpeed = 20.0f;
    // The bow arm's rotation about z while the home archer stands, in degrees.
    static constexpr float kArmRestAngle = -90.0f;
    static constexpr const char* kBodyPath = TemplateNames::kHeroBody;
    static constexpr const char* kBowPath = TemplateNames::kHeroBow;
    static constexpr const char* kArmPath = TemplateNames::kHeroArmFront;
    static constexpr const char* kHandBone = "shou";

    // Makes `character` an archer that faces right and flies its arrows at their
    // own angle and speed, with the bow arm held level.
    void Init(StrategyGameKit::Character* target, bool allow);

    void Update() override;

    bool allowShoot = false;
    std::string weaponId;
    std::string attackId;
    engine::Ref<StrategyGameKit::Character> character;
    float timer = 0.0f;
    engine::Ref<skeleton::SkeletonAnimation> bowSkeletonAnimation;
    engine::Ref<skeleton::SkeletonAnimation> bodySkeletonAnimation;
    engine::Ref<engine::Node> playerArmTran;

private:
    void StartVolley();
    engine::Sequence HoldBow(float after);
    engine::Sequence Loose(float after);
};

}  // namespace TarnGame
