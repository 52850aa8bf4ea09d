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

// Whether a searcher's target classes allow this enemy as a candidate.
bool Admits(std::int32_t targetBits, CharacterType type) {
    switch (type) {
        case CharacterType::Ground: return HasBit(targetBits, AttackTargetType::ToGround);
        case CharacterType::Sky: return HasBit(targetBits, AttackTargetType::ToSky);
        case CharacterType::Building: return HasBit(targetBits, AttackTargetType::ToBuilding);
        default: return false;
    }
}

// The target classes an attack needs to reach this kind; the previous value for Magic.
std::int32_t TargetClassOf(CharacterType type, std::int32_t previous) {
    switch (type) {
        case CharacterType::Ground: return static_cast<std::int32_t>(AttackTargetType::ToGround);
        case CharacterType::Sky: return static_cast<std::int32_t>(AttackTargetType::ToSky);
        case CharacterType::Building: return static_cast<std::int32_t>(AttackTargetType::ToBuilding);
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
    myTargetList.clear();
    lockingMovement = false;
    return this;
}

void GroundMovement::Clear() {
    myTargetList.clear();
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
    owner->SwitchHorizontalDirection(owner->GetNode()->Position().x > base->x ? Direction::Left : Direction::Right);
}

void GroundMovement::ForceFixDirection() { character->SwitchHorizontalDirection(Direction::FaceOpponentBase); }

bool GroundMovement::DoMove() {
    Character* owner = character.Get();
    if (!lockingMovement) {
        owner->RunCD(nullptr);
        FindTarget();
    }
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

NearestEnemy FindNearestEnemy(const Team& enemies, const glm::vec3& front, std::int32_t targetBits, bool withBase,
                              Team& candidates) {
    NearestEnemy found;
    float bestSquared = 0.0f;  // a little over best², so no nearer candidate is passed over
    const Character* last = nullptr;
    // The exact distance only when the squared one says it may beat the mark.
    auto beats = [&](const glm::vec3& point) {
        const glm::vec3 offset = point - front;
        if (glm::dot(offset, offset) > bestSquared) return false;
        const float distance = glm::length(offset);
        if (!(distance < found.distance)) return false;
        found.distance = distance;
        bestSquared = distance * distance * (1.0f + 1e-5f);
        return true;
    };
    // One pass over the candidates in list order, the base last: the first one
    // sets the mark with its front, then each may beat it with its front or back.
    auto consider = [&](const engine::Ref<Character>& ref, Character* candidate) {
        candidates.push_back(ref);
        last = candidate;
        if (!found.nearest) {
            found.nearest = candidate;
            found.distance = glm::length(candidate->FrontPosition - front);
            bestSquared = found.distance * found.distance * (1.0f + 1e-5f);
        }
        if (beats(candidate->FrontPosition)) found.nearest = candidate;
        if (beats(candidate->BackPosition)) found.nearest = candidate;
    };
    for (const engine::Ref<Character>& ref : enemies) {
        Character* enemy = ref.Get();
        if (!enemy) continue;
        const TarnGame::CharacterData* data = enemy->CharacterData();
        if (!data || enemy->FrontPosition == glm::vec3(0.0f)) continue;  // not placed yet
        if (Admits(targetBits, data->selfType)) consider(ref, enemy);
    }
    if (withBase && !enemies.empty())
        if (Character* base = enemies.front().Get()) consider(enemies.front(), base);
    if (last) found.lastBackDistance = glm::length(last->BackPosition - front);
    return found;
}

void GroundMovement::FindTarget() {
    Character* owner = character.Get();
    minDistanceCharacter = nullptr;
    warning = false;
    hasFindOpponent = false;
    myTargetList.clear();
    const Battlefield* field = Battlefield::Current();
    if (!field || !field->PlayerTeam() || !field->OpponentTeam()) return;
    opponentTeamList = field->OpponentTeam();
    playerTeamList = field->PlayerTeam();
    if (opponentTeamList->empty() || playerTeamList->empty()) return;

    const Team& enemies = owner->TeamType() == TeamType::Opponent ? *playerTeamList : *opponentTeamList;
    const NearestEnemy found = FindNearestEnemy(enemies, owner->FrontPosition, owner->CharacterData()->targetType,
                                                !owner->ignoreOpponentBase, myTargetList);
    if (!myTargetList.empty()) {
        minDistance = found.distance;
        distanceCache = found.lastBackDistance;
    }
    if (found.nearest) Decide(*found.nearest);
}

void GroundMovement::Decide(Character& nearest) {
    Character* owner = character.Get();
    const TarnGame::CharacterData& record = *owner->CharacterData();
    minDistanceCharacter = &nearest;
    if (nearest.CharacterData()) targetType = TargetClassOf(nearest.CharacterData()->selfType, targetType);

    AttackMovement* attacks = owner->Attacks();
    // A witch casts its second attack the moment it is ready and in range.
    if (owner->isWitch && attacks && minDistance < record.attackDistance_2 && attacks->attacksDataList.size() > 1 &&
        attacks->attacksDataList[1].currentCD <= 0.0f) {
        Face(nearest);
        warning = false;
        if (!nearest.JustBorn) owner->SwitchToAttackMovement(nearest.isBase, &nearest, 1);
    }

    const float reach = attacks ? attacks->GetAttackDistanceByTargetType(targetType) : -1.0f;
    if (minDistance < reach) {
        std::int32_t attackIndex = -1;
        if (attacks->hasCDoverAttack(targetType, attackIndex)) {
            Face(nearest);
            warning = false;
            if (!nearest.JustBorn) owner->SwitchToAttackMovement(nearest.isBase, &nearest, attackIndex);
        }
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
    isChasing = false;
    owner->SwitchHorizontalDirection(Direction::FaceOpponentBase);
}

StrategyGameKit::AnimationState GroundMovement::AnimationState() const {
    using State = StrategyGameKit::AnimationState;
    const Direction facing = character ? character->CurrentHorizontalDirection : Direction::None;
    if (facing != Direction::Left && facing != Direction::Right) return State::IDLE0;
    if (isChasing) {
        Character* nearest = minDistanceCharacter.Get();
        if (nearest && nearest->CurrentSpeed < 1e-4f) return warning ? State::MOBILE1 : State::IDLE0;
        return State::MOBILE0;
    }
    if (hasFindOpponent) return State::IDLE0;
    return warning ? State::MOBILE1 : State::MOBILE0;
}

void GroundMovement::RemapRefs(const engine::RefRemap& remap) {
    Movement::RemapRefs(remap);
    remap(minDistanceCharacter);
}

}  // namespace TarnGame::StrategyGameKit
