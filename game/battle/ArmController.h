#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/combat/BowAim.h"

namespace TarnGame::StrategyGameKit {
struct AttackData;
class AttackMovement;
class Character;
}  // namespace TarnGame::StrategyGameKit

namespace TarnGame {

class PlayerController;
class WeaponData;

// One arm bone the aim turns: its node carries a BoneFollower, which the aim
// switches from following the animation to driving the bone.
struct ArmUnit {
    engine::Ref<engine::Node> arm;
    float initRotation = 0.0f;  // degrees: the rotation that points the arm level and forward
};

// The hero's aim: every tap on the battlefield turns his arms toward the tapped
// point and releases the drawn arrow, whose launch angle and speed his arrows
// read through IBowAim. Taps on the bottom strip (movement zones and summon bar)
// and on the pause corner, taps while paused, after the battle or before the bow
// allows a shot are ignored.
class ArmController : public engine::ComponentT<ArmController>, public StrategyGameKit::IBowAim {
public:
    static constexpr float kStripTop = 200.0f;    // taps at or below this height are the HUD's
    static constexpr float kCornerRight = 170.0f; // the pause corner: x up to this...
    static constexpr float kCornerBottom = 620.0f;// ...and y from this up
    static constexpr float kArmResetDelay = 0.1f;
    static constexpr float kGuidedLift = 11.0f;

    ArmController() = default;
    ArmController(const ArmController& other)
        : engine::ComponentT<ArmController>(other), armUnitList(other.armUnitList), BlendFactor(other.BlendFactor) {}

    // Whether a touch that began at `screen` (logical pixels from the bottom-left)
    // lies on the battlefield rather than on the HUD.
    static bool OnField(glm::vec2 screen);

    void Init();
    // Aims at a world point and releases the arrow on the next frame.
    void Shoot(glm::vec3 worldPosition);
    // The pad's aim: the arms turn along `direction` (on the screen, y up) and hold
    // there until StopAiming or a shot. LooseAlong shoots that way as a tap on the
    // field would, with the same refusals; false when refused.
    void AimAlong(glm::vec2 direction);
    void StopAiming();
    bool LooseAlong(glm::vec2 direction);
    // The tutorial's shot at `target`'s aim point: lifted and at more than full speed.
    void GuideShoot(StrategyGameKit::Character& target);

    // The launch angle (degrees) and speed of the arrow being released.
    float Degree() const override { return degree_; }
    float Speed() const override { return speed_; }

    void Update() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    std::vector<ArmUnit> armUnitList;
    glm::vec3 vector{0.0f};
    float angle = 0.0f;
    float deltaTheta = 0.0f;
    float theta = 0.0f;
    engine::Ref<StrategyGameKit::Character> character;
    std::shared_ptr<StrategyGameKit::AttackData> attackData;
    engine::Ref<StrategyGameKit::AttackMovement> attackMovement;
    engine::Ref<PlayerController> playerController;
    std::shared_ptr<WeaponData> weaponData;
    bool AllowShoot = false;
    bool gameIsPause = false;
    float BlendFactor = 0.2f;

private:
    void Aim(glm::vec3 target);
    engine::Sequence Release(bool guided);
    engine::Sequence FollowAgain();
    void SetArmsOverride(bool override);
    bool BattleOver() const;

    float degree_ = 0.0f;
    float speed_ = 0.0f;
};

}  // namespace TarnGame
