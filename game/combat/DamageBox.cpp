/*
 * Places a pooled damage area, starts its timed return, and runs the hit step on each Update: cast
 * the shape, collect new candidates, then hit all of them or the nearest. targetHashSet links the
 * frames of one use, since a character entered there is skipped by later casts until the list is
 * cleared on return. A box goes back when its timer ends or, for a nearest-target attack, right
 * after it picks its victim. Buffs named by the record are attached after the damage is dealt.
 */
#include "game/combat/DamageBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/Character.h"
#include "game/combat/CharacterHurtBox.h"
#include "game/combat/CombatEffects.h"
#include "game/combat/Projectile.h"
#include "game/combat/SharedRecord.h"
#include "game/combat/TargetFilter.h"
#include "game/data/DataEnums.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/ResourceManager.h"

namespace TarnGame::StrategyGameKit {

namespace {

engine::Sequence ReturnAfter(DamageBox* box, float seconds) {
    co_await engine::WaitSeconds{seconds};
    ResourceManager::Instance().ReturnObjectToPool(box->GetNode());
    // Emptying the list lets the next use of this pooled box hit characters that this use already
    // touched.
    if (box->targetHashSet) box->targetHashSet->clear();
}

const char* TeamLayer(TeamType team) { return team == TeamType::Player ? "Player" : "Opponent"; }
const char* OtherTeamLayer(TeamType team) { return team == TeamType::Player ? "Opponent" : "Player"; }

// The layers a box casts against, from its record and its owner's team alone, so a
// pooled box never keeps the layers of its last use. Later tests overwrite earlier
// ones; a record that names no team hits nothing.
std::int32_t BoxLayerMask(std::int32_t teams, TeamType team) {
    const std::int32_t lowBits = teams & 3;
    std::int32_t mask = 0;
    // Layers are relative to the owner: for an owner on the Opponent team, ToAllOpponent yields
    // the "Player" layer.
    if (lowBits == static_cast<std::int32_t>(AttackTeamType::ToAllOpponent))
        mask = engine::LayerMask::GetMask({OtherTeamLayer(team)});
    if (lowBits == static_cast<std::int32_t>(AttackTeamType::ToAllTeammate))
        mask = engine::LayerMask::GetMask({TeamLayer(team)});
    if (HasBit(teams, AttackTeamType::ToSelf)) mask = engine::LayerMask::GetMask({TeamLayer(team)});
    // With both low bits set the owner's team no longer matters, so this test comes last and
    // replaces whatever single layer was chosen above.
    if (lowBits == 3) mask = engine::LayerMask::GetMask({"Player", "Opponent"});
    return mask;
}

// The hurt box on the collider's node or above it. Templates may also hang the
// hit colliders beside the skeleton node; the character's own hurt box serves then.
CharacterHurtBox* HurtBoxOf(engine::Node* node, Character* above) {
    if (auto* box = node->GetComponentInParent<CharacterHurtBox>(true)) return box;
    return above ? above->HurtBox() : nullptr;
}

// An unknown tag yields the fallback. HitAll passes the hurt box's current position, so a collider
// without a Head or Body tag leaves that position unchanged.
HurtPosition PositionOfTag(std::string_view tag, HurtPosition otherwise) {
    if (tag == "Head") return HurtPosition::Head;
    if (tag == "Body") return HurtPosition::Body;
    return otherwise;
}

// A buff component of the kind a record asks for, when the sufferer has none yet.
template <class Kind>
Buff* AddOnce(engine::Node* node) {
    // Null means the sufferer already has this kind; the caller then skips InitBuff, so the
    // running buff is neither restarted nor given a new record.
    return node->GetComponent<Kind>() ? nullptr : node->AddComponent<Kind>();
}

}  // namespace

DamageBox* DamageBox::CreateDamageBox(Projectile* projectile, std::shared_ptr<DamageBoxData> damageBoxData,
                                      Character* character) {
    engine::Node* node =
        ResourceManager::Instance().GetObjectFromPool(kPoolName, true, kPoolSize, PoolObjectTypeOf<DamageBox>(), true);
    if (!node) return nullptr;
    engine::Node* origin = projectile ? projectile->GetNode() : (character ? character->GetNode() : nullptr);
    if (origin && character) {
        const glm::vec3 base = origin->Position();
        const glm::vec3& offset = damageBoxData->offset;
        // Only x is mirrored: from a base at x 5, an offset of (2, 1) lands at x 3 when facing
        // left and x 7 when facing right, with y raised by 1 both times. The rotation is written
        // in either case, because a pooled node may still carry the one from its last use.
        if (character->CurrentHorizontalDirection == Direction::Left) {
            node->SetPosition(base + glm::vec3(-offset.x, offset.y, offset.z));
            node->SetRotation(projectile ? origin->Rotation() : glm::quat(1, 0, 0, 0));
        } else if (character->CurrentHorizontalDirection == Direction::Right) {
            node->SetPosition(base + offset);
            node->SetRotation(projectile ? origin->Rotation() : glm::quat(1, 0, 0, 0));
        }
    }
    auto* box = node->GetComponent<DamageBox>();
    box->Init(damageBoxData, character);
    // Without a character the box is neither placed nor given a particle. Init has already started
    // its timer, so it still returns to the pool, and Update hits nothing for lack of an owner.
    if (!character) return box;

    const glm::vec3 at = node->Position();
    const glm::vec2& shift = damageBoxData->particleOffset;
    if (damageBoxData->particleOffsetType == OffsetType::World) {
        // A World shift gets a fixed quarter turn whatever the box's rotation: (3, 1) becomes (-1,
        // 3).
        CombatEffects::PlayEffect(damageBoxData->effectId, at + glm::vec3(-shift.y, shift.x, 0.0f), nullptr,
                                  Direction::Right);
    } else {
        const float a = glm::radians(node->EulerAngles().z);
        // Here the shift turns with the box, so the particle keeps its place relative to it: (2,
        // 0) on a box turned 90 degrees becomes (0, 2). The effect receives the same rotation.
        const glm::vec3 turned{shift.x * std::cos(a) - shift.y * std::sin(a), shift.y * std::cos(a) + shift.x * std::sin(a),
                               0.0f};
        CombatEffects::PlayEffect(damageBoxData->effectId, node->Rotation(), at + turned, nullptr, Direction::Right);
    }
    return box;
}

void DamageBox::ReserveBoxes(std::int32_t total) {
    ResourceManager& pools = ResourceManager::Instance();
    // The pool is set up before it is looked up, because this may run before any box has been
    // taken.
    pools.InitPool(kPoolName, kPoolSize, PoolInflationType::INCREMENT, PoolObjectTypeOf<DamageBox>(), true);
    if (Pool* pool = pools.FindPool(kPoolName)) pool->Reserve(total);
}

void DamageBox::InitOnce() {
    targetHashSet = std::make_unique<std::vector<const engine::Node*>>();
    // Room for 20 characters, twice what one cast can report, before push_back has to allocate.
    targetHashSet->reserve(2 * MAX_HIT);
}

// Clears what the last use left in the hit arrays, then takes the new record, which must not be
// null. The list of considered characters is not emptied here but on return to the pool, so any
// new way of ending a box has to clear it too.
void DamageBox::Init(std::shared_ptr<DamageBoxData> record, Character* parent) {
    raycastHit2DArray.fill({});
    targetCharacterHurBoxArray.fill({});
    for (std::string& tag : hurtPosition) tag.clear();
    damageBoxData = std::move(record);
    character = parent;
    duration = damageBoxData->duration;
    if (!targetHashSet) InitOnce();  // a box made outside its pool

    layerMask = BoxLayerMask(damageBoxData->attackTeamType, parent ? parent->TeamType() : TeamType::Player);

    CombatEffects::PlayTone(damageBoxData->toneName);
    StartSequence(ReturnAfter(this, duration));
}

// The hit step ----------------------------------------------------------------------

void DamageBox::Update() {
    Character* owner = character.Get();
    // The owner is checked on each frame because it can die or vanish while the box lives. The box
    // then stops hitting but stays out until its timer returns it.
    if (!owner || owner->IsDead || !damageBoxData) return;
    const int hits = Cast();
    if (hits == 0) return;
    const int count = CollectCandidates(hits);
    if (count == 0) return;
    if (damageBoxData->attackCountType == AttackCountType::Range)
        HitAll(count);
    else
        HitNearest(count);
}

// Zero direction and distance turn the cast into an overlap test at the box's present position.
// For a circle, boxSize.x is the diameter, so 3 gives a radius of 1.5.
int DamageBox::Cast() {
    const glm::vec3 at = GetNode()->Position();
    const glm::vec2 origin{at.x, at.y};
    if (damageBoxData->boxType == BoxType::Square)
        return engine::Physics2D::BoxCast(origin, damageBoxData->boxSize, 0.0f, glm::vec2(0.0f), 0.0f,
                                          raycastHit2DArray, layerMask);
    return engine::Physics2D::CircleCast(origin, damageBoxData->boxSize.x * 0.5f, glm::vec2(0.0f), 0.0f,
                                         raycastHit2DArray, layerMask);
}

// Needs a live owner, which Update has checked. The count rises only on acceptance, so the hurt
// box and tag arrays stay matched by index and are filled without gaps. With an opponents-only
// record, two colliders of one enemy and one of an ally give a count of 1: the second collider
// repeats a known key and the ally fails Accepts. The first collider reported for a character
// supplies its tag.
int DamageBox::CollectCandidates(int hits) {
    const Character& owner = *character.Get();
    int count = 0;
    for (int i = 0; i < hits; ++i) {
        engine::Node* hitNode = raycastHit2DArray[i].GetNode();
        if (!hitNode) continue;
        Character* above = hitNode->GetComponentInParent<Character>(true);
        CharacterHurtBox* hurtBox = HurtBoxOf(hitNode, above);
        if (!hurtBox || (above && above->IsDead)) continue;
        Character* candidate = hurtBox->Character();
        if (!candidate) continue;
        // Each character is considered once per box, accepted or not.
        const engine::Node* key = hurtBox->GetNode()->Parent();
        if (std::find(targetHashSet->begin(), targetHashSet->end(), key) != targetHashSet->end()) continue;
        targetHashSet->push_back(key);
        if (!Accepts(owner, *candidate)) continue;
        targetCharacterHurBoxArray[count] = hurtBox;
        hurtPosition[count] = hitNode->Tag();
        ++count;
    }
    return count;
}

// The order of tests matters. An enemy base passes whatever the record's team and class settings,
// and the owner passes on ToSelf without a class test. Everyone else, including a base on the
// owner's side, needs both the team bit and an allowed class.
bool DamageBox::Accepts(const Character& owner, const Character& candidate) const {
    const std::int32_t teams = damageBoxData->attackTeamType;
    const bool sameTeam = candidate.TeamType() == owner.TeamType();
    if (!sameTeam && candidate.isBase) return true;
    if (HasBit(teams, AttackTeamType::ToSelf) && &candidate == &owner) return true;
    const bool teamAllowed = sameTeam ? HasBit(teams, AttackTeamType::ToAllTeammate)
                                      : HasBit(teams, AttackTeamType::ToAllOpponent);
    return teamAllowed && ClassAllowed(damageBoxData->attackTargetType, ClassOf(candidate));
}

void DamageBox::HitOne(int index) {
    CharacterHurtBox* hurtBox = targetCharacterHurBoxArray[index].Get();
    Character* victim = hurtBox ? hurtBox->Character() : nullptr;
    // Tested again here because an earlier hit in the same HitAll pass may already have killed
    // this victim.
    if (!victim || victim->IsDead || victim->isRollingLog) return;
    // Both callers write hurtPosition before calling HitOne, since the damage info copies it from
    // the hurt box.
    hurtBox->Damage(DamageInfo(this, hurtBox->hurtPosition));
}

void DamageBox::HitAll(int count) {
    for (int i = 0; i < count; ++i) {
        CharacterHurtBox* hurtBox = targetCharacterHurBoxArray[i].Get();
        if (!hurtBox) continue;
        hurtBox->hurtPosition = PositionOfTag(hurtPosition[i], hurtBox->hurtPosition);
        HitOne(i);
        // A hit may have ended the owner's life; its buffs still reach the victim.
        DealWithBuffIfExist(character.Get(), hurtBox);
    }
}

// Distance is measured along x from the owner, not from the box. The first pass finds the smallest
// distance, and the second lets those within kNearTolerance of it compete by sorting order. With
// distances 1.00, 1.02 and 1.05, the first two compete and the third is out. On equal order the
// earlier candidate stays.
void DamageBox::HitNearest(int count) {
    const float x = character->GetNode()->Position().x;
    auto distanceOf = [&](int i) {
        CharacterHurtBox* box = targetCharacterHurBoxArray[i].Get();
        return box ? std::abs(x - box->GetNode()->Position().x) : std::numeric_limits<float>::max();
    };
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) nearest = std::min(nearest, distanceOf(i));
    int chosen = -1;
    std::int32_t bestOrder = 0;
    for (int i = 0; i < count; ++i) {
        if (distanceOf(i) - nearest > kNearTolerance) continue;
        const std::int32_t order = targetCharacterHurBoxArray[i]->Character()->SortingOrder();
        if (chosen < 0 || order > bestOrder) {
            chosen = i;
            bestOrder = order;
        }
    }
    if (chosen < 0) return;
    CharacterHurtBox* hurtBox = targetCharacterHurBoxArray[chosen].Get();
    // Unlike HitAll, a tag other than Head counts as Body here, so nothing carries over from an
    // earlier hit.
    hurtBox->hurtPosition = hurtPosition[chosen] == "Head" ? HurtPosition::Head : HurtPosition::Body;
    HitOne(chosen);
    Character* owner = character.Get();
    // Returning the box at once limits the attack to one victim. The buff step then still reads
    // this box's record and position, so the return must leave both in place.
    ReturnToPool();
    DealWithBuffIfExist(owner, hurtBox);
}

void DamageBox::ReturnToPool() {
    ResourceManager::Instance().ReturnObjectToPool(GetNode());
    if (targetHashSet) targetHashSet->clear();
}

// Buffs ---------------------------------------------------------------------------------

void DamageBox::DealWithBuffIfExist(Character* causer, CharacterHurtBox* hurtBox) {
    if (!damageBoxData || damageBoxData->buffId.empty() || !hurtBox || !StrategyGameData::Instance) return;
    Character* suffer = hurtBox->Character();
    if (!suffer) return;
    const auto& table = StrategyGameData::Instance->attackDataConfig.buffDataDictionary;
    std::string_view ids = damageBoxData->buffId;
    // Splits the ids at each bar: "A|B" gives A and leaves B, then B has no bar, is taken whole
    // and empties the view, which ends the loop. The view points into the record's own string, so
    // the record must outlive the loop.
    while (!ids.empty()) {
        const std::size_t bar = ids.find('|');
        const std::string_view id = ids.substr(0, bar);
        ids = bar == std::string_view::npos ? std::string_view() : ids.substr(bar + 1);
        std::shared_ptr<BuffData> record = FindShared(table, id);
        // An id missing from the table is passed over, and the ids after it are still applied.
        if (!record) continue;
        engine::Node* node = suffer->GetNode();
        Buff* buff = nullptr;
        switch (record->buffType) {
            case BuffType::Rush: buff = AddOnce<Buff_Rush>(node); break;
            case BuffType::FinalDamageChange_Distance: buff = AddOnce<Buff_FinalDamageChange_Distance>(node); break;
            case BuffType::AutoCure:
                buff = AddOnce<Buff_Cure>(node);
                if (!buff)
                    engine::Log::Debug((causer ? causer->GetNode()->Name() : std::string()) + "的治疗Buff被" +
                                       node->Name() + "身上已有的治疗Buff顶回去了, 没加上");
                break;
            case BuffType::FirstAttackAward: buff = AddOnce<Buff_FirstAttackAward>(node); break;
            case BuffType::CallSkeleton: buff = AddOnce<Buff_CallSkeleton>(node); break;
            case BuffType::SuperArmor: buff = AddOnce<Buff_SuperArmor>(node); break;
            case BuffType::PassThrough: buff = AddOnce<Buff_PassThrough>(node); break;
            case BuffType::SlowDown: buff = AddOnce<Buff_SlowDown>(node); break;
            // These two kinds attach no component from a hit.
            case BuffType::None:
            case BuffType::FinalDamageChange_Time: break;
        }
        if (buff) InitBuff(buff, std::move(record), causer, suffer);
    }
}

void DamageBox::InitBuff(Buff* buff, std::shared_ptr<BuffData> buffData, Character* causer, Character* suffer) {
    // Read before the move below, which leaves buffData empty.
    const std::int32_t effectId = buffData->effectId;
    buff->Init(std::move(buffData), causer, suffer);
    const float boxX = GetNode()->Position().x;
    // The effect faces away from the causer: a box at x 4 with the causer at x 1 gives Right. An
    // equal x or no causer gives Left.
    const bool rightOfCauser = causer && boxX > causer->GetNode()->Position().x;
    CombatEffects::PlayEffect(effectId, suffer->GetNode()->Position(), suffer->GetNode(),
                              rightOfCauser ? Direction::Right : Direction::Left);
}

}  // namespace TarnGame::StrategyGameKit
