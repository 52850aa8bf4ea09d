/*
 * Walks a unit toward the enemy base and turns it to fight on the way. Each DoMove runs the
 * cooldowns and FindTarget, then steps according to the facing. FindTarget clears warning and
 * hasFindOpponent, searches for the nearest enemy and lets Decide set them again; Step and
 * AnimationState read these flags, so the search has to come first. A birth on the field suspends
 * cooldowns and search for 0.03 seconds, during which the unit goes on by the flags of its last
 * search.
 */
#include "game/combat/GroundMovement.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Sequence.h"
#include "engine/resources/RefRemap.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Character.h"
#include "game/data/DataEnums.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TimeManager.h"

namespace TarnGame::StrategyGameKit {

namespace {

// The slope angle atan(dy / dx); straight up or down when the two stand in one column.
float SlopeAngle(float dy, float dx) {
    if (dx == 0.0f) return dy == 0.0f ? 0.0f : std::copysign(glm::half_pi<float>(), dy);
    return std::atan(dy / dx);
}

// The target classes an attack needs to reach this kind; the previous value for Magic.
std::int32_t TargetClassOf(CharacterType type, std::int32_t previous) {
    switch (type) {
        case CharacterType::Ground: return static_cast<std::int32_t>(AttackTargetType::ToGround);
        case CharacterType::Sky: return static_cast<std::int32_t>(AttackTargetType::ToSky);
        case CharacterType::Building: return static_cast<std::int32_t>(AttackTargetType::ToBuilding);
        // A base counts as ground and as building, so both values are combined.
        case CharacterType::Base:
            return static_cast<std::int32_t>(AttackTargetType::ToGround) |
                   static_cast<std::int32_t>(AttackTargetType::ToBuilding);
        default: return previous;
    }
}

engine::Sequence Unlock(GroundMovement* movement) {
    co_await engine::WaitSeconds{0.03f};
    movement->lockingMovement = false;
}

}  // namespace

Movement* GroundMovement::Init(Character* owner) {
    Movement::Init(owner);
    characterData = owner ? owner->CharacterDataShared() : nullptr;
    lockingMovement = false;
    return this;
}

// isChasing has to be cleared here because FindTarget resets only the other two flags. The
// remembered enemy stays until the next search replaces it.
void GroundMovement::Clear() {
    isChasing = false;
    warning = false;
    hasFindOpponent = false;
}

void GroundMovement::OnEnable() {
    auto& bus = TarnEventManager::Instance();
    HearResult<&GroundMovement::ReturnIdle>(this, true);
    bus.AddListener(TarnEventType::CHARACTER_BORN, TarnEventCallback::Of<&GroundMovement::LockMovement>(this));
}

void GroundMovement::OnDisable() {
    auto& bus = TarnEventManager::Instance();
    HearResult<&GroundMovement::ReturnIdle>(this, false);
    bus.RemoveListener(TarnEventType::CHARACTER_BORN, TarnEventCallback::Of<&GroundMovement::LockMovement>(this));
}

void GroundMovement::ReturnIdle(engine::Object*, const TarnEventArgs&) {
    if (character) character->SwitchToIdleMovement(0);
}

void GroundMovement::LockMovement(engine::Object*, const TarnEventArgs&) {
    lockingMovement = true;
    StartSequence(Unlock(this));
}

void GroundMovement::GainingControl() {
    Character* owner = character.Get();
    if (!owner) return;
    owner->SetState(CharacterState::GROUND);
    const Battlefield* field = Battlefield::Current();
    const std::optional<glm::vec3> base = field ? field->EnemyBaseOf(owner->TeamType()) : std::nullopt;
    if (!base) return;
    // At x = 5 with the base at x = 2 the unit turns left; at equal x it turns right.
    owner->SwitchHorizontalDirection(owner->GetNode()->Position().x > base->x ? Direction::Left : Direction::Right);
}

void GroundMovement::ForceFixDirection() { character->SwitchHorizontalDirection(Direction::FaceOpponentBase); }

bool GroundMovement::DoMove() {
    Character* owner = character.Get();
    if (!lockingMovement) {
        owner->RunCD(nullptr);
        FindTarget();
    }
    // Read after FindTarget, which may have turned the unit toward an enemy.
    switch (owner->CurrentHorizontalDirection) {
        case Direction::Right: Step(1.0f); break;
        case Direction::Left: Step(-1.0f); break;
        default: owner->SetVelocityX(0.0f); break;
    }
    return true;
}

void GroundMovement::Step(float sign) {
    if (hasFindOpponent) return;
    Character* owner = character.Get();
    const float frameTime = TimeManager::FrameTime();
    Character* target = minDistanceCharacter.Get();
    if (!warning || !target) {
        owner->Translate(sign * speed * frameTime, 0.0f);
        return;
    }
    const glm::vec3 own = owner->GetNode()->Position();
    const glm::vec3 aim = target->GetNode()->Position();
    // Multiplying by sign makes an enemy ahead lie at positive dx for either facing. Facing left
    // from (10, 0) toward (6, 3), dx is 4 and dy 3, so theta is about 0.64; a step of 0.1 then
    // moves the unit by (-0.08, 0.06).
    theta = SlopeAngle(aim.y - own.y, sign * (aim.x - own.x));
    const float step = speed_warning * frameTime;
    owner->Translate(sign * step * std::cos(theta), step * std::sin(theta));
}

void GroundMovement::Face(const Character& candidate) {
    Character* owner = character.Get();
    owner->SwitchHorizontalDirection(owner->GetNode()->Position().x > candidate.GetNode()->Position().x
                                         ? Direction::Left
                                         : Direction::Right);
}

void GroundMovement::FindTarget() {
    Character* owner = character.Get();
    warning = false;
    hasFindOpponent = false;
    const NearestEnemy found = SearchNearest(*owner);
    // Kept when the search finds the same one again: setting a reference counts its holders.
    if (minDistanceCharacter.Get() != found.nearest) minDistanceCharacter = found.nearest;
    if (!found.nearest) return;
    // Decide compares this distance with its ranges, so it is stored first.
    minDistance = found.distance;
    Decide(*found.nearest);
}

NearestEnemy GroundMovement::SearchNearest(const Character& owner) {
    const Battlefield* field = Battlefield::Current();
    if (!field || !field->PlayerTeam() || !field->OpponentTeam()) return {};
    opponentTeamList = field->OpponentTeam();
    playerTeamList = field->PlayerTeam();
    // An empty list on either side, the owner's own included, ends the search with no enemy.
    if (opponentTeamList->empty() || playerTeamList->empty()) return {};
    const Team& enemies = owner.TeamType() == TeamType::Opponent ? *playerTeamList : *opponentTeamList;
    return TargetIndex::Nearest(enemies, owner.FrontPosition, owner.CharacterData()->targetType,
                                !owner.ignoreOpponentBase);
}

// Tests the attack ranges first, then the warning range, and falls through to plain walking, with
// strict comparisons. With a reach of 2 and a warningDistance of 5, an enemy at 1.5 stops the
// unit, one at 3.5 is approached, and at 5 or more the unit walks on toward the base.
void GroundMovement::Decide(Character& nearest) {
    Character* owner = character.Get();
    const TarnGame::CharacterData& record = *owner->CharacterData();
    if (nearest.CharacterData()) targetType = TargetClassOf(nearest.CharacterData()->selfType, targetType);

    AttackMovement* attacks = owner->Attacks();
    // A witch casts its second attack the moment it is ready and in range.
    if (owner->isWitch && attacks && minDistance < record.attackDistance_2 && attacks->attacksDataList.size() > 1 &&
        attacks->attacksDataList[1].currentCD <= 0.0f) {
        Face(nearest);
        warning = false;
        // A newborn enemy is faced but not yet attacked.
        if (!nearest.JustBorn) owner->SwitchToAttackMovement(nearest.isBase, &nearest, 1);
    }

    // Without attacks the reach is -1, which no real distance is below, so attacks is not used in
    // the branch.
    const float reach = attacks ? attacks->GetAttackDistanceByTargetType(targetType) : -1.0f;
    if (minDistance < reach) {
        std::int32_t attackIndex = -1;
        if (attacks->hasCDoverAttack(targetType, attackIndex)) {
            Face(nearest);
            warning = false;
            if (!nearest.JustBorn) owner->SwitchToAttackMovement(nearest.isBase, &nearest, attackIndex);
        }
        // Set even when no attack was ready, so the unit waits in reach for its cooldown instead
        // of walking into the enemy.
        hasFindOpponent = true;
        if (nearest.CurrentHorizontalDirection == owner->CurrentHorizontalDirection) isChasing = true;
        return;
    }
    if (minDistance < record.warningDistance) {
        warning = true;
        if (nearest.CurrentHorizontalDirection == owner->CurrentHorizontalDirection &&
            nearest.State() == CharacterState::GROUND)
            isChasing = true;
        return;
    }
    // Within the search this is the one place that ends a chase; the branches above only switch it
    // on.
    isChasing = false;
    owner->SwitchHorizontalDirection(Direction::FaceOpponentBase);
}

StrategyGameKit::AnimationState GroundMovement::AnimationState() const {
    using State = StrategyGameKit::AnimationState;
    const Direction facing = character ? character->CurrentHorizontalDirection : Direction::None;
    if (facing != Direction::Left && facing != Direction::Right) return State::IDLE0;
    if (isChasing) {
        Character* nearest = minDistanceCharacter.Get();
        // A chased enemy slower than 0.0001 counts as standing, so MOBILE0 gives way to MOBILE1 or
        // IDLE0.
        if (nearest && nearest->CurrentSpeed < 1e-4f) return warning ? State::MOBILE1 : State::IDLE0;
        return State::MOBILE0;
    }
    if (hasFindOpponent) return State::IDLE0;
    return warning ? State::MOBILE1 : State::MOBILE0;
}

// The two team list pointers are left out: they are plain pointers that SearchNearest fills again
// from the battlefield.
void GroundMovement::RemapRefs(const engine::RefRemap& remap) {
    Movement::RemapRefs(remap);
    remap(minDistanceCharacter);
}

}  // namespace TarnGame::StrategyGameKit
