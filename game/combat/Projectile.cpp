/*
 * Launches, flies and ends pooled missiles. CreateProjectile takes a node from the pool, places it
 * and calls Init, which stores the shot's state, readies the body, sets the velocity through
 * Launch and starts the Remove timer. In flight, Update ends bombs below their floor and lands
 * missiles that stick, FixedUpdate turns the node, and OnTriggerEnter2D filters contacts and calls
 * Burst for the damage boxes. The shared record doubles as working memory: aiming writes degree
 * and speed into it just before the velocity is computed from them. Nodes are reused, so Init and
 * ReturnToPool must reset what a flight changes.
 */
#include "game/combat/Projectile.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Resources.h"
#include "game/combat/Battlefield.h"
#include "game/combat/BowAim.h"
#include "game/combat/DamageBox.h"
#include "game/combat/SharedRecord.h"
#include "game/combat/TargetFilter.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnGameFramework.h"
#include "game/combat/Character.h"
#include "game/combat/CombatEffects.h"
#include "game/data/DataEnums.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/Utility.h"

namespace TarnGame::StrategyGameKit {

namespace {

constexpr const char* kPoolPrefix = "Prefab/Projectile/";

// The bow's controller on the hero, if his tree has one.
engine::Component* FindBowAim(const engine::Node* node) {
    // The search is depth first and looks at a node's own components before its children. The
    // result is a plain Component because armController holds that type; TakeBowAim casts it back
    // to IBowAim.
    for (const auto& component : node->Components())
        if (dynamic_cast<IBowAim*>(component.get())) return component.get();
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (engine::Component* found = FindBowAim(node->GetChild(i))) return found;
    return nullptr;
}

// The projectile layer a shooter's shots fly on, by the teams they may hit.
const char* LayerFor(std::int32_t teams, TeamType shooter) {
    const char* own = shooter == TeamType::Player ? "PlayerProjectile" : "OpponentProjectile";
    const char* other = shooter == TeamType::Player ? "OpponentProjectile" : "PlayerProjectile";
    const char* layer = own;
    // Later tests override earlier ones, so their order decides. The ToSelf bit moves a shot to
    // the other side's layer even if it also hits opponents, but both low bits together end on
    // AllProjectile whatever ToSelf says. With no matching bit the shooter's own layer stays.
    const std::int32_t lowBits = teams & 3;
    if (lowBits == static_cast<std::int32_t>(AttackTeamType::ToAllOpponent)) layer = own;
    if (lowBits == static_cast<std::int32_t>(AttackTeamType::ToAllTeammate)) layer = other;
    if (HasBit(teams, AttackTeamType::ToSelf)) layer = other;
    if (lowBits == 3) layer = "AllProjectile";
    return layer;
}

void MakeHitList(Projectile& missile) {
    missile.targetHashSet = std::make_unique<std::vector<const engine::Node*>>();
    missile.targetHashSet->reserve(8);
}

// The first record that flies the pool's template: it gives the body's shape.
const ProjectileData* FirstRecordOf(std::string_view poolName) {
    if (!StrategyGameData::Instance || !poolName.starts_with(kPoolPrefix)) return nullptr;
    const std::string_view path = poolName.substr(std::string_view(kPoolPrefix).size());
    for (const auto& [id, record] : StrategyGameData::Instance->attackDataConfig.projectileDataDictionary)
        if (record && record->resourcePath == path) return record.get();
    return nullptr;
}

float Degrees(float radians) { return radians * 180.0f / glm::pi<float>(); }
float Radians(float degrees) { return degrees * glm::pi<float>() / 180.0f; }

}  // namespace

Projectile* Projectile::CreateProjectile(std::shared_ptr<ProjectileData> projectileData, Character* character,
                                         glm::vec3 basePosition, glm::vec2 /*direction*/, Character* target,
                                         glm::vec3 targetPosition) {
    // One buffer for every shot's pool name, so a shot allocates no string.
    static std::string poolName;
    poolName.assign(kPoolPrefix).append(projectileData->resourcePath);
    engine::Node* node =
        ResourceManager::Instance().GetObjectFromPool(poolName, true, 1, PoolObjectTypeOf<Projectile>());
    if (!node) throw engine::ContentError("no projectile template \"" + poolName + "\"");
    const glm::vec3& offset = projectileData->projectileOffset;
    if (character->CurrentHorizontalDirection == Direction::Left)
        node->SetPosition(basePosition + glm::vec3(-offset.x, offset.y, offset.z));
    else if (character->CurrentHorizontalDirection == Direction::Right)
        node->SetPosition(basePosition + offset);
    const int layer = engine::LayerMask::NameToLayer(LayerFor(projectileData->attackTeamType, character->TeamType()));
    if (layer >= 0) Utility::SetLayerId(node, layer);
    auto* projectile = node->GetComponent<Projectile>();
    projectile->Init(std::move(projectileData), character, target, targetPosition);
    return projectile;
}

// The order of steps matters: SetUpBody must supply the rigidbody before Launch sets its velocity,
// the heading is read from that velocity after Launch, and Remove waits for the duration that
// Launch has chosen. The parent must not be null, since its team, position and facing are read at
// once.
void Projectile::Init(std::shared_ptr<ProjectileData> record, Character* parent, Character* aimedTarget,
                      glm::vec3 aimedPosition) {
    projectileData = std::move(record);
    character = parent;
    // The team is copied because the shooter can be destroyed in mid-flight, while AcceptsContact
    // still has to tell friend from foe.
    shooterTeam_ = parent->TeamType();
    target = aimedTarget;
    targetPosition = aimedPosition;
    characterPosition = parent->GetNode()->Position();
    liveTime = 0.0f;
    LoadSprites();
    if (!targetHashSet) MakeHitList(*this);
    if (parent->isLeaderPlayer && !armController) armController = FindBowAim(parent->GetNode());
    ShowSprite(projectileData->flightSprite);
    SetUpBody(*projectileData);
    const bool left = parent->CurrentHorizontalDirection == Direction::Left;
    const glm::vec2& particle = projectileData->particleOffset;
    for (std::size_t i = 0; i < GetNode()->ChildCount(); ++i)
        GetNode()->GetChild(i)->SetLocalPosition({particle.x, left ? -particle.y : particle.y, 0.0f});
    Launch();
    if (projectileData->rotateType == RotateType::WithVelocity && rigidbody2D) {
        const float childAngle = GetNode()->ChildCount() ? GetNode()->GetChild(0)->LocalEulerAngles().z : 0.0f;
        // The child's own turn is taken off so that node and child together point along the
        // flight. Velocity (1, 1) has the heading -45; a child turned by 90 leaves -135 for the
        // node.
        GetNode()->SetEulerAngles({0.0f, 0.0f, CalculateAngle(rigidbody2D->Velocity()) - childAngle});
    }
    // A reused missile may have stuck in the ground on its last flight; while the flag is set,
    // FixedUpdate and contacts do nothing.
    touchGround = false;
    if (projectileData->groundRemain) ShowAllParticle();
    CombatEffects::PlayTone(projectileData->toneName);
    StartSequence(Remove());
}

void Projectile::InitOnce() {
    LoadSprites();
    if (!targetHashSet) MakeHitList(*this);
    const ProjectileData* record = FirstRecordOf(poolName);
    if (!record) return;
    // The shape is made now but joins the world at the first launch, where it would
    // have been added: placed and filed then, it meets what it met before. The body
    // is still made at that launch, since a body is placed in the world as soon as
    // its node is first active, before the launch has placed the missile.
    engine::Node* node = GetNode();
    node->SetActive(false);
    const bool circle = record->boxType == BoxType::Circle;
    // A copy of a made missile has its shape already.
    if (circle ? node->GetComponent<engine::CircleCollider2D>() != nullptr
               : node->GetComponent<engine::BoxCollider2D>() != nullptr)
        return;
    engine::Collider2D* shape = circle ? static_cast<engine::Collider2D*>(node->AddComponent<engine::CircleCollider2D>())
                                       : node->AddComponent<engine::BoxCollider2D>();
    // SetUpBody enables the shape again at launch, once the node has been placed.
    shape->SetEnabled(false);
}

engine::Sequence Projectile::Remove() {
    co_await engine::WaitSeconds{duration};
    ReturnToPool();
    StopAllSequences();
}

void Projectile::ReturnToPool() {
    ResourceManager::Instance().ReturnObjectToPool(GetNode());
    // The list covers one flight only: a leftover entry would make the next flight ignore that
    // collider.
    if (targetHashSet) targetHashSet->clear();
}

// Sprites are loaded once per missile. If the game data is not there yet, the list stays empty and
// the next Init tries again.
void Projectile::LoadSprites() {
    if (!sprites.empty() || !ArcheryGameData::Instance) return;
    for (const std::string& name : ArcheryGameData::Instance->UISpriteArray.halfWeaponSprites) {
        std::shared_ptr<engine::Sprite> sprite;
        try {
            sprite = engine::Resources::Get().Load<engine::Sprite>(std::string(ArcheryGameData::kSpriteAtlas) + name);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("half-weapon sprite \"") + name + "\": " + error.what());
        }
        // A sprite that failed to load still takes its slot as null: records refer to sprites by
        // index, so leaving it out would shift those behind it. ShowSprite ignores null slots.
        sprites.push_back(std::move(sprite));
    }
}

void Projectile::ShowSprite(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size() || !sprites[index]) return;
    if (auto* renderer = GetNode()->GetComponentInChildren<engine::SpriteRenderer>(true)) renderer->SetSprite(sprites[index]);
}

void Projectile::TakeBowAim() {
    auto* bow = dynamic_cast<IBowAim*>(armController.Get());
    if (!bow) return;
    // These writes go into the shared record, not a copy, so other holders of the same record see
    // them too.
    projectileData->degree = bow->Degree();
    projectileData->speed = bow->Speed();
}

// Flight ----------------------------------------------------------------------------

void Projectile::Update() {
    if (!projectileData) return;
    liveTime += engine::Time::DeltaTime();
    const float y = GetNode()->Position().y;
    // NoDamagePass missiles burst below a floor instead of on contact. The floor follows a live
    // target's height; without one it is targetPosition.y, which an aimed launch can have lowered
    // by one unit, so a point at y 2 gives a floor at 1. The 0.2 seconds keep a missile launched
    // from below the floor from bursting at once.
    if (projectileData->passThroughType == PassThroughType::NoDamagePass) {
        Character* aimed = target.Get();
        const float floor = aimed ? aimed->GetNode()->Position().y : targetPosition.y;
        if (y < floor && liveTime > 0.2f) {
            Burst(true);
            return;
        }
    }
    const Battlefield* field = Battlefield::Current();
    const std::optional<float> groundLine = field ? field->GroundLineY() : std::nullopt;
    // The touchGround flag makes the landing happen once. The static body stops where it is, and
    // the missile stays there, ignoring contacts, until Remove's time is up.
    if (projectileData->groundRemain && !touchGround && groundLine && y < *groundLine) {
        if (rigidbody2D) rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
        ShowSprite(projectileData->restSprite);
        touchGround = true;
        HideAllParticle();
    }
}

void Projectile::FixedUpdate() {
    if (!projectileData || touchGround || !rigidbody2D) return;
    if (projectileData->rotateType == RotateType::WithVelocity) {
        const glm::vec2 velocity = rigidbody2D->Velocity();
        // A body at rest has no heading to turn to.
        if (velocity == glm::vec2(0.0f)) return;
        const float childAngle = GetNode()->ChildCount() ? GetNode()->GetChild(0)->LocalEulerAngles().z : 0.0f;
        rigidbody2D->SetRotation(CalculateAngle(velocity) - childAngle);
    } else if (projectileData->rotateType == RotateType::Random) {
        glm::vec3 angles = GetNode()->EulerAngles();
        angles.z -= projectileData->rotationSpeed * engine::Time::DeltaTime();
        GetNode()->SetEulerAngles(angles);
    }
}

// Contacts ------------------------------------------------------------------------------

void Projectile::OnTriggerEnter2D(engine::Collider2D* other) {
    // The shooter may be gone (a unit that died in flames is destroyed): its shot
    // still stops at the first body in its way, and its boxes are simply not made.
    if (!other || !projectileData || touchGround) return;
    engine::Node* node = other->GetNode();
    Character* hit = node->GetComponentInParent<Character>(true);
    if (!hit || hit->IsDead) return;
    // A character with several colliders can be hit once per collider.
    if (std::find(targetHashSet->begin(), targetHashSet->end(), node) != targetHashSet->end()) return;
    // The node is recorded before the contact is judged, so a refused collider is not judged again
    // during this flight. Dead characters were dropped above and leave no entry.
    targetHashSet->push_back(node);
    if (!AcceptsContact(character.Get(), *hit)) return;
    // DamagePass bursts and flies on, so another collider met later can set off another burst.
    // NotPass ends the flight at the first accepted contact. NoDamagePass leaves its burst to
    // Update.
    switch (projectileData->passThroughType) {
        case PassThroughType::DamagePass: Burst(false); break;
        case PassThroughType::NotPass: Burst(true); break;
        case PassThroughType::NoDamagePass: break;
    }
}

bool Projectile::AcceptsContact(const Character* shooter, const Character& other) const {
    const std::int32_t teams = projectileData->attackTeamType;
    const bool sameTeam = other.TeamType() == shooterTeam_;
    // Once the shooter is gone the pointer is null and no character equals it, so a ToSelf shot
    // accepts nobody. The shooter itself must still pass the team and class tests below.
    if (HasBit(teams, AttackTeamType::ToSelf) && &other != shooter) return false;
    if (!sameTeam && !HasBit(teams, AttackTeamType::ToAllOpponent)) return false;
    if (sameTeam && !HasBit(teams, AttackTeamType::ToAllTeammate)) return false;
    return ClassAllowed(projectileData->attackTargetType, ClassOf(other));
}

void Projectile::Burst(bool recycle) {
    engine::Component* runner = TarnGameFramework::Instance();
    if (!runner) runner = character.Get();
    if (runner && !projectileData->damageBoxs.empty()) runner->StartSequence(LauchDamageBox(projectileData->damageBoxs));
    if (recycle) ReturnToPool();
}

// The ids are taken by value because the sequence's frame must own them: the views below point
// into this string and are used again after each wait.
engine::Sequence Projectile::LauchDamageBox(std::string damageBoxArray) {
    // This projectile may be back in its pool, or gone, by the time a box is due.
    const engine::Ref<Projectile> self(this);
    const engine::Ref<Character> shooter = character;
    const auto& table = StrategyGameData::Instance->attackDataConfig.damageBoxDataDictionary;
    std::string_view ids = damageBoxArray;
    while (!ids.empty()) {
        const std::size_t bar = ids.find('|');
        const std::string_view id = ids.substr(0, bar);
        ids = bar == std::string_view::npos ? std::string_view() : ids.substr(bar + 1);
        std::shared_ptr<DamageBoxData> record = SharedRecord(table, AttackDataConfig::kName, id);
        // The waits follow one another, so delays add up: two records with delays 0.5 and 0.3 give
        // boxes after about 0.5 and 0.8 seconds. A record without a delay follows the one before
        // it directly.
        if (record->delayTime > 0.0f) co_await engine::WaitSeconds{record->delayTime};
        if (shooter && self) DamageBox::CreateDamageBox(self.Get(), record, shooter.Get());
    }
}

void Projectile::RemapRefs(const engine::RefRemap& remap) {
    remap(target);
    remap(rigidbody2D);
    remap(character);
    remap(armController);
}

void Projectile::SetUpBody(const ProjectileData& data) {
    engine::Node* node = GetNode();
    engine::Collider2D* collider = nullptr;
    if (data.boxType == BoxType::Circle) {
        auto* circle = node->GetComponent<engine::CircleCollider2D>();
        if (!circle) circle = node->AddComponent<engine::CircleCollider2D>();
        circle->SetEnabled(true);
        // The box's x serves as the diameter and y is ignored: an x of 0.6 gives a radius of 0.3.
        circle->SetRadius(data.projectileBoxSize.x * 0.5f);
        collider = circle;
    } else {
        auto* box = node->GetComponent<engine::BoxCollider2D>();
        if (!box) box = node->AddComponent<engine::BoxCollider2D>();
        box->SetEnabled(true);
        box->SetSize(data.projectileBoxSize);
        collider = box;
    }
    collider->SetIsTrigger(true);
    collider->SetOffset({0.0f, 0.0f});
    if (!rigidbody2D) rigidbody2D = node->GetComponent<engine::Rigidbody2D>();
    if (!rigidbody2D) rigidbody2D = node->AddComponent<engine::Rigidbody2D>();
    // A missile that stuck in the ground was made static, and without this reset it would not move
    // on its next flight.
    rigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rigidbody2D->SetMass(1.0f);
    rigidbody2D->SetGravityScale(data.gravityScale);
}

void Projectile::Launch() {
    ProjectileData& data = *projectileData;
    Character* shooter = character.Get();
    const Direction facing = shooter->CurrentHorizontalDirection;
    const bool facesSide = facing == Direction::Left || facing == Direction::Right;
    const glm::vec3 own = GetNode()->Position();
    Character* aimed = target.Get();
    const bool noDamagePass = data.passThroughType == PassThroughType::NoDamagePass;
    switch (data.pathType) {
        case PathType::StraightLine_NoTarget: {
            duration = data.distance / data.speed;
            GetNode()->SetLocalEulerAngles({0.0f, 0.0f, data.degree});
            glm::vec2 velocity{data.speed * std::cos(Radians(data.degree)), data.speed * std::sin(Radians(data.degree))};
            // Mirroring x alone keeps degree an elevation on both sides: 30 degrees at speed 10
            // gives (8.66, 5) to the right and (-8.66, 5) to the left.
            if (facing == Direction::Left) velocity.x = -velocity.x;
            LaunchStraight(velocity);
            break;
        }
        case PathType::Parabola_NoTarget:
            duration = recycleDurationForParabola;
            if (shooter->isLeaderPlayer) TakeBowAim();
            LaunchParabola();
            break;
        case PathType::StraightLine_AimTarget: {
            duration = data.distance / data.speed;
            if (noDamagePass) {
                if (!aimed) {
                    targetPosition = {targetPosition.x, targetPosition.y - 1.0f, 0.0f};
                } else if (aimed->CurrentHorizontalDirection == Direction::Left ||
                           aimed->CurrentHorizontalDirection == Direction::Right) {
                    // A target in the GROUND state is led by the distance it covers in 0.2
                    // seconds: at speed 3, facing left, an x of 10 becomes 9.4. In other states
                    // there is no lead.
                    const float lead = aimed->State() == CharacterState::GROUND ? 0.2f * aimed->CurrentSpeed : 0.0f;
                    const float sign = aimed->CurrentHorizontalDirection == Direction::Left ? -1.0f : 1.0f;
                    targetPosition = {targetPosition.x + sign * lead, aimed->GetNode()->Position().y, 0.0f};
                }
            }
            const glm::vec3 end = !aimed || noDamagePass ? targetPosition : aimed->AimPoint;
            glm::vec2 heading{0.0f};
            if (facesSide) {
                ProjectileAim::ChangeDegreeAndRotation(data, own, end);
                heading = {end.x - own.x, end.y - own.y};
            }
            GetNode()->SetLocalEulerAngles({0.0f, 0.0f, data.degree});
            const float length = glm::length(heading);
            LaunchStraight(length > 0.0f ? heading / length * data.speed : glm::vec2(0.0f));
            break;
        }
        case PathType::Parabola_AimTarget: {
            duration = recycleDurationForParabola;
            if (shooter->isLeaderPlayer) {
                TakeBowAim();
                LaunchParabola();
                break;
            }
            // The y stored here is also Update's floor when no live target is left: the target's
            // height at launch, or one unit below the given point when there was none.
            if (noDamagePass)
                targetPosition = aimed ? glm::vec3(targetPosition.x, aimed->GetNode()->Position().y, 0.0f)
                                       : glm::vec3(targetPosition.x, targetPosition.y - 1.0f, 0.0f);
            glm::vec3 end = targetPosition;
            if (aimed) end = noDamagePass ? aimed->GetNode()->Position() : aimed->AimPoint;
            if (facesSide) ProjectileAim::ChangeSpeedAndDegree(data, own, end, 0.2f);
            LaunchParabola();
            break;
        }
    }
}

void Projectile::LaunchStraight(glm::vec2 velocity) { rigidbody2D->SetVelocity(velocity); }

void Projectile::LaunchParabola() {
    const ProjectileData& data = *projectileData;
    glm::vec2 velocity{data.speed * std::cos(Radians(data.degree)), data.speed * std::sin(Radians(data.degree))};
    // Both components are negated, so a left shot needs a negative degree to rise: speed 10 at -30
    // degrees gives (8.66, -5), turned into (-8.66, 5). ChangeSpeedAndDegree supplies that sign
    // for an end point to the left.
    if (character->CurrentHorizontalDirection == Direction::Left) velocity = -velocity;
    rigidbody2D->SetVelocity(velocity);
}

void Projectile::SetParticlesActive(bool show) {
    engine::Node* node = GetNode();
    if (node->ChildCount() == 0) return;
    engine::Node* holder = node->GetChild(0);
    for (std::size_t i = 0; i < node->ChildCount() && i < holder->ChildCount(); ++i) holder->GetChild(i)->SetActive(show);
}

// Up is 0, right is -90, and headings lie above -180 and up to 180. The quadrants are handled
// apart because atan covers only -90 to 90: (1, 1) gives -45, (1, -1) gives -135 and (-1, -1)
// gives 135.
float Projectile::CalculateAngle(glm::vec2 direction) {
    const float x = direction.x;
    const float y = direction.y;
    if (y > 0.0f) return -Degrees(std::atan(x / y));
    if (y == 0.0f) {
        if (x > 0.0f) return -90.0f;
        if (x < 0.0f) return 90.0f;
        return std::numeric_limits<float>::max();
    }
    if (x == 0.0f) return 180.0f;
    if (x > 0.0f) return -90.0f - Degrees(std::atan(-y / x));
    return 90.0f + Degrees(std::atan(y / x));
}

void ProjectileAim::ChangeDegreeAndRotation(ProjectileData& data, glm::vec3 startPoint, glm::vec3 endPoint) {
    const glm::vec3 back = startPoint - endPoint;
    const float length = glm::length(back);
    // The arccosine gives 0 to 180 whether the end lies above or below. Rounding can push the
    // ratio just past 1, where acos would give NaN, hence the clamp. Equal points give 0.
    float angle = length > 0.0f ? Degrees(std::acos(glm::clamp(-back.x / length, -1.0f, 1.0f))) : 0.0f;
    // For a lower end point the angle is counted from the other side: from (0, 0) to (3, -3) acos
    // gives 45, and degree becomes 315.
    if (startPoint.y > endPoint.y) angle = 360.0f - angle;
    data.degree = angle;
}

void ProjectileAim::ChangeSpeedAndDegree(ProjectileData& data, glm::vec3 start, glm::vec3 end, float BendFactor) {
    data.vector = end - start;
    const glm::vec3 flat{data.vector.x, 0.0f, data.vector.z};
    const float lengths = glm::length(flat) * glm::length(data.vector);
    data.angle =
        lengths > 0.0f ? Degrees(std::acos(glm::clamp(glm::dot(flat, data.vector) / lengths, -1.0f, 1.0f))) : 0.0f;
    // BendFactor is the share of the way from the line of sight to straight up: with 0.2, an
    // elevation of 0 gives 18 degrees and 45 gives 54.
    data.deltaTheta = (90.0f - data.angle) * BendFactor;
    data.theta = data.angle + data.deltaTheta;
    // Gravity points down with a negative y, so g comes out positive. The record's gravityScale is
    // not part of it.
    data.g = -engine::Physics2D::Gravity().y;
    data.w = end.x - start.x;
    data.h = end.y - start.y;
    data.yy = data.w != 0.0f ? std::abs(2.0f * data.h / data.w) : 0.0f;
    data.criticalTheta = Degrees(std::atan(data.yy));
    const float t = std::tan(Radians(data.theta));
    const float w = data.w;
    const float h = data.h;
    // Solves h = w * t - g * w * w / (2 * vx * vx) for the horizontal speed vx. With w 10, h 0, g
    // 9.81 and a launch angle of 18 degrees, vx is about 12.3 and the full speed about 12.9. An
    // end to the left takes the negative root.
    const float velocityX = w > 0.0f ? std::sqrt(data.g * w * w / (2.0f * w * t - 2.0f * h))
                                     : -std::sqrt(data.g * w * w / (-2.0f * h - 2.0f * w * t));
    // A target on the launch point, or one no arc at this angle reaches, has no
    // answer: the shot keeps the speed and angle it had rather than fly as NaN.
    if (!std::isfinite(velocityX)) return;
    data.velocityX = velocityX;
    data.degree = w > 0.0f ? data.theta : -data.theta;
    data.velocityY = data.velocityX * t;
    data.velocity = {data.velocityX, data.velocityY};
    data.speed = glm::length(data.velocity);
}

}  // namespace TarnGame::StrategyGameKit
