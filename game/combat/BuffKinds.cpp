/*
 * Gives the kinds of buff their effects through the hooks that Buff drives: some act in Init, some
 * on the interval tick, some when asked for a damage figure. The Init overrides call Buff::Init
 * first, which stores the record, lists the buff and starts its removal timer; the rush and the
 * first-attack award then stop that timer and end by other means. A rush also grants its character
 * an award, and it changes a shared record, so that change has to be undone exactly once.
 */
#include "game/combat/BuffKinds.h"

#include <cmath>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/combat/SharedRecord.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame::StrategyGameKit {

namespace {

std::shared_ptr<BuffData> BuffRecord(const char* id) {
    return SharedRecord(StrategyGameData::Loaded("buffs").attackDataConfig.buffDataDictionary, AttackDataConfig::kName, id);
}

// Waits, then raises the character's forward speed by the record's value and grants the award. If
// the character is gone by then, buffEffect stays false and there is nothing to undo.
engine::Sequence RushAfter(Buff_Rush* rush, float seconds) {
    co_await engine::WaitSeconds{seconds};
    Character* goal = rush->character_goal.Get();
    if (!goal) co_return;
    // Holding the record itself lets OnRemove take the bonus back even after the character has
    // gone.
    rush->archetype = goal->CharacterDataShared();
    if (rush->archetype) rush->archetype->speed_forward += rush->buffData->value;
    // One award per character at a time, like every other kind.
    if (!goal->GetNode()->GetComponent<Buff_FirstAttackAward>()) {
        auto* award = goal->GetNode()->AddComponent<Buff_FirstAttackAward>();
        award->Init(BuffRecord("key"), goal, goal);
    }
    rush->buffEffect = true;
}

void RetagContacts(Character* goal, const char* tag) {
    if (!goal) return;
    for (const engine::Ref<engine::Collider2D>& ref : goal->collisionerlist)
        if (engine::Collider2D* collider = ref.Get()) collider->GetNode()->SetTag(tag);
}

}  // namespace

// Rush ----------------------------------------------------------------------------

void Buff_Rush::Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) {
    Buff::Init(std::move(record), causer, goal);
    buffEffect = false;
    // The place of this call matters: it cancels the removal timer that Buff::Init started, and
    // after the next line it would cancel the rush as well.
    StopAllSequences();
    StartSequence(RushAfter(this, buffData->value));
}

void Buff_Rush::OnRemove() {
    if (!buffEffect) return;
    // Clearing the flag makes a second call do nothing. A speed of 2 raised to 2.5 by a value of
    // 0.5 goes back to 2 once, even when OnDestroy follows an earlier OnRemove.
    buffEffect = false;
    if (archetype) archetype->speed_forward -= buffData->value;
    archetype.reset();
}

void Buff_Rush::OnDestroy() {
    // Table records outlive battles: a rush that goes with its scene, or with a
    // unit nobody cleared, must not leave its archetype faster for good.
    OnRemove();
}

// Damage changes --------------------------------------------------------------------

float Buff_FinalDamageChange_Distance::CalculateDamage(Character* beHurtCharacter, float damage) {
    BeHurtCharacter = beHurtCharacter;
    const Character* causer = character_causer.Get();
    if (!causer || !beHurtCharacter) return damage;
    // Measured from where the causer was born, not from where it stands now. At distance 4, damage
    // 10 with factor 0.5 becomes 4 * 10 * 0.5 = 20; at distance 0 it becomes 0.
    distance = glm::length(causer->BornPosition - beHurtCharacter->GetNode()->Position());
    return distance * damage * damageFactor;
}

void Buff_FinalDamageChange_Distance::RemapRefs(const engine::RefRemap& remap) {
    Buff::RemapRefs(remap);
    remap(BeHurtCharacter);
}

void Buff_FinalDamageChange_Time::Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) {
    Buff::Init(std::move(record), causer, goal);
    accumulatedTime = 0.0f;
}

void Buff_FinalDamageChange_Time::DoUpdate() { accumulatedTime += engine::Time::DeltaTime(); }

float Buff_FinalDamageChange_Time::CalculateDamage(Character*, float damage) { return damage; }

// Cure ------------------------------------------------------------------------------

void Buff_Cure::DoBuff() {
    if (Character* goal = character_goal.Get()) goal->Heal(buffData->value);
}

// First-attack award -------------------------------------------------------------------

void Buff_FirstAttackAward::Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) {
    Buff::Init(std::move(record), causer, goal);
    if (goal)
        if (AttackMovement* attacks = goal->Attacks()) initAttackCount = attacks->AttackCount;
    // With the removal timer stopped, the award waits until DoLateUpdate sees the attack count
    // rise above the figure noted here.
    StopAllSequences();
}

void Buff_FirstAttackAward::DoLateUpdate() {
    Character* goal = character_goal.Get();
    if (!goal) return;
    AttackMovement* attacks = goal->Attacks();
    if (attacks && attacks->AttackCount - initAttackCount > 0) Unlist();
}

// Skeleton summons -----------------------------------------------------------------------

void Buff_CallSkeleton::Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) {
    Buff::Init(std::move(record), causer, goal);
    if (!goal) return;
    const glm::vec3 at = goal->GetNode()->Position();
    // The summon appears one unit to the side the summoner faces: from (3, 1) facing left, at (2,
    // 1, 0).
    const float side = goal->CurrentHorizontalDirection == Direction::Left ? -1.0f : 1.0f;
    const glm::vec3 position{at.x + side, at.y, 0.0f};
    StrategyGameData& data = StrategyGameData::Loaded("buffs");
    std::shared_ptr<TarnGame::CharacterData> archetype =
        SharedRecord(data.characterDataConfig.characterDataDictionary, CharacterDataConfig::kName, kSkeletonId);
    std::shared_ptr<TarnGame::NPCData> variant;
    const TeamType team = goal->TeamType();
    if (team == TeamType::Opponent) {
        // The summon takes the level digits of the summoner's variant id.
        const std::string& goalId = goal->NPCData ? goal->NPCData->id : std::string();
        // An id such as "abc07" gives "07", which is appended to the skeleton id; an id under five
        // characters leaves the plain skeleton id for the lookup.
        const std::string level = goalId.size() >= 5 ? goalId.substr(3, 2) : std::string();
        variant = SharedRecord(data.npcConfig.npcDataDictionary, NPCConfig::kName, kSkeletonId + level);
    }
    if (!summon) {
        engine::Log::Error("Buff_CallSkeleton: no unit loader to summon \"" + std::string(kSkeletonId) + "\"");
        return;
    }
    summon(std::move(archetype), std::move(variant), team, position);
}

// Pass-through ------------------------------------------------------------------------------

void Buff_PassThrough::Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) {
    Buff::Init(std::move(record), causer, goal);
    RetagContacts(goal, "Body_OnlyDamage");
}

// The contacts listed at this moment are set to "Body", whatever tag they carried before Init.
void Buff_PassThrough::OnRemove() { RetagContacts(character_goal.Get(), "Body"); }

}  // namespace TarnGame::StrategyGameKit
