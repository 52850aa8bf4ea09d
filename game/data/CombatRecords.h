#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/data/DataEnums.h"

namespace TarnGame {
class RecordReader;
}

// The records of the combat kit's tables: attacks, projectiles, damage boxes, buffs
// and behaviour records. They live with the other game tables because the game data
// asset reads them; the combat kit gives them their behaviour.
namespace TarnGame::StrategyGameKit {

using TarnGame::AttackCountType;
using TarnGame::AttackTargetType;
using TarnGame::AttackTeamType;

enum class AttackType : std::int32_t { NormalAttack = 0, Skill = 1, PassiveAttack = 2 };
enum class PropType : std::int32_t { Projectile = 0, DamageBox = 1 };
enum class BoxType : std::int32_t { Circle = 0, Square = 1 };
enum class OffsetType : std::int32_t { Local = 0, World = 1 };
enum class PathType : std::int32_t {
    StraightLine_NoTarget = 0,
    Parabola_NoTarget = 1,
    StraightLine_AimTarget = 2,
    Parabola_AimTarget = 3
};
enum class RotateType : std::int32_t { Freezing = 0, WithVelocity = 1, Random = 2 };
enum class PassThroughType : std::int32_t { NotPass = 0, DamagePass = 1, NoDamagePass = 2 };
enum class BuffType : std::int32_t {
    None = 0,
    Rush = 1,
    FinalDamageChange_Distance = 2,
    FinalDamageChange_Time = 3,
    AutoCure = 4,
    FirstAttackAward = 5,
    CallSkeleton = 6,
    SuperArmor = 7,
    PassThrough = 8,
    SlowDown = 9
};

// One attack: a cool-down, the classes it can hit, and a "|"-separated script of
// damage-box or projectile ids.
struct AttackData {
    std::string id;
    AttackType attackType = AttackType::NormalAttack;
    PropType propType = PropType::DamageBox;
    bool startActive = false;
    std::string name;
    std::string description;
    std::string skillDescription;
    std::string icon;
    std::int32_t animation = 0;  // an animation state of the animation bridge
    std::int32_t length = 0;
    std::string segments;
    float CDMax = 0;
    bool isActive = true;
    std::int32_t targetType = 0;

    void Read(const TarnGame::RecordReader& reader);
};

// One short-lived damage area.
struct DamageBoxData {
    std::string id;
    float damageRate = 1;
    std::int32_t attackTargetType = 0;
    std::int32_t attackTeamType = 0;
    AttackCountType attackCountType = AttackCountType::One;
    BoxType boxType = BoxType::Square;
    glm::vec3 offset{0};
    glm::vec2 boxSize{0};
    std::int32_t effectId = -1;
    OffsetType particleOffsetType = OffsetType::Local;
    glm::vec2 particleOffset{0};
    float effectDelayTime = 0;
    float delayTime = 0;
    float duration = 0;
    float parentShiftTime = 0;
    float parentShift = 0;
    bool canBlastUp = false;
    float blastUpHeigh = 0;
    float targetShiftTime = 0;
    float targetShift = 0;
    float targetHoldDuration = 0;
    std::int32_t targetEffectId = -1;
    std::string buffId;
    std::string toneName;

    void Read(const TarnGame::RecordReader& reader);
};

// One projectile: authored flight and burst values, then the working values that
// every launch recomputes.
struct ProjectileData {
    std::string id;
    PathType pathType = PathType::StraightLine_NoTarget;
    std::int32_t attackTargetType = 0;
    std::int32_t attackTeamType = 0;
    RotateType rotateType = RotateType::Freezing;
    PassThroughType passThroughType = PassThroughType::NotPass;
    glm::vec3 projectileOffset{0};
    BoxType boxType = BoxType::Circle;
    glm::vec2 projectileBoxSize{0};
    glm::vec2 particleOffset{0};
    float degree = 0;
    float delayTime = 0;
    float distance = 0;
    float speed = 0;
    std::string resourcePath;
    std::int32_t damageLength = 0;
    std::string damageBoxs;
    std::string toneName;
    float parentShiftTime = 0;
    float parentShift = 0;
    float gravityScale = 0;
    float rotationSpeed = 0;
    std::string remark;
    float recoil = 0;
    float recoilTime = 0;
    bool groundRemain = false;
    // The half-weapon sprite shown in flight, and once the shot lies on the ground;
    // -1 keeps the template's own.
    std::int32_t flightSprite = -1;
    std::int32_t restSprite = -1;

    glm::vec3 vector{0};
    float angle = 0;
    float deltaTheta = 0;
    float theta = 0;
    float yy = 0;
    float criticalTheta = 0;
    float g = 0;
    float w = 0;
    float h = 0;
    float velocityX = 0;
    float velocityY = 0;
    glm::vec2 velocity{0};

    void Read(const TarnGame::RecordReader& reader);
};

// One timed effect that damage boxes put on the characters they hit.
struct BuffData {
    std::string id;
    BuffType buffType = BuffType::None;
    float duration = 0;
    float value = 0;
    float interval = 0;
    std::int32_t effectId = -1;
    std::int32_t skillLevel = 0;

    void Read(const TarnGame::RecordReader& reader);
};

// How a unit dodges after its attacks.
struct AIData {
    std::string id;
    std::int32_t triggerTimes = 0;
    float triggerChance = 0;
    bool forward = false;
    float dodgeDistance_min = 0;
    float dodgeDistance_max = 0;
    std::string animationName;

    void Read(const TarnGame::RecordReader& reader);
};

}  // namespace TarnGame::StrategyGameKit
