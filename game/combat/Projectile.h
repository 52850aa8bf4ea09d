#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/combat/CharacterEnums.h"
#include "game/data/CombatRecords.h"
#include "game/framework/PoolObject.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Sprite;
}  // namespace engine

namespace TarnGame::StrategyGameKit {

class Character;
class IBowAim;

// A pooled physical missile launched by ranged attacks and the hero's bow: it
// takes its shape and flight from its record, straight or ballistic, optionally
// aimed at a target, turns with its flight, bursts into its record's damage
// boxes on a suitable contact (or, for bombs, once below the target), may stick
// in the ground, and goes back to its pool when its life is over.
class Projectile : public engine::ComponentT<Projectile, PoolObject> {
public:
    static constexpr float recycleDurationForParabola = 4.0f;

    Projectile() = default;
    Projectile(const Projectile& other) : engine::ComponentT<Projectile, PoolObject>(other) {}

    // Takes a projectile from the pool "Prefab/Projectile/" + resourcePath, places
    // it at `basePosition` by the record's offset (mirrored for a shooter facing
    // left), puts it on the projectile layer its teams ask for, and launches it.
    static Projectile* CreateProjectile(std::shared_ptr<ProjectileData> projectileData, Character* character,
                                        glm::vec3 basePosition, glm::vec2 direction, Character* target,
                                        glm::vec3 targetPosition);
    virtual void Init(std::shared_ptr<ProjectileData> record, Character* parent, Character* aimedTarget,
                      glm::vec3 aimedPosition);
    // A pooled missile gets its body, its list of hits and its sprites when its pool
    // makes it, not at its first launch.
    void InitOnce() override;
    // The z rotation that turns a sprite pointing up into `direction`, degrees.
    static float CalculateAngle(glm::vec2 direction);
    // Creates the damage boxes named by `damageBoxArray` ("|"-separated) at this
    // projectile, each after its delay. It runs on the framework's root, so it
    // outlives the projectile's flight.
    virtual engine::Sequence LauchDamageBox(std::string damageBoxArray);
    engine::Sequence Remove();
    void ShowAllParticle() { SetParticlesActive(true); }
    void HideAllParticle() { SetParticlesActive(false); }

    engine::Rigidbody2D* GetRigidbody2D() const { return rigidbody2D.Get(); }
    StrategyGameKit::Character* GetCharacter() const { return character.Get(); }
    const ProjectileData* GetProjectileData() const { return projectileData.get(); }

    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // The collider objects already hit.
    std::unique_ptr<std::vector<const engine::Node*>> targetHashSet;
    float duration = 0.0f;
    engine::Ref<StrategyGameKit::Character> target;
    glm::vec3 targetPosition{0.0f};
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    bool touchGround = false;
    engine::Ref<StrategyGameKit::Character> character;
    glm::vec3 characterPosition{0.0f};
    std::shared_ptr<ProjectileData> projectileData;
    engine::Ref<engine::Component> armController;
    float liveTime = 0.0f;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

private:
    void SetUpBody(const ProjectileData& data);
    void Launch();
    void LaunchStraight(glm::vec2 velocity);
    void LaunchParabola();
    void TakeBowAim();
    void SetParticlesActive(bool show);
    void LoadSprites();
    // The sprite at `index` of the half-weapon sprites for this record, if it has one.
    void ShowSprite(std::int32_t index);
    // Starts the burst on the framework root (or the shooter), then goes back to the pool.
    void Burst(bool recycle);
    void ReturnToPool();
    // `shooter` is null once the shooter is gone; its side is remembered from the launch.
    bool AcceptsContact(const Character* shooter, const Character& other) const;

    TeamType shooterTeam_ = TeamType::Player;
};

// Aiming helpers that write the record's working values.
class ProjectileAim {
public:
    // `degree` <- direction of end - start, counter-clockwise from +x, in [0, 360).
    static void ChangeDegreeAndRotation(ProjectileData& data, glm::vec3 startPoint, glm::vec3 endPoint);
    // The launch speed and elevation that carry a body from start through end under gravity.
    static void ChangeSpeedAndDegree(ProjectileData& data, glm::vec3 startPoint, glm::vec3 endPoint, float BendFactor);
};

}  // namespace TarnGame::StrategyGameKit
