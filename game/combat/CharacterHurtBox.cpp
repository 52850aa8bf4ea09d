/*
 * Turns one hit from a damage box into its results on the victim. Damage works in a fixed order:
 * push, base damage, head-shot doubling, first-attack award, guided override, blood, notification
 * and last the death or hurt movement. A hit is dropped until the box has its character, which
 * Init supplies.
 */
#include "game/combat/CharacterHurtBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/Character.h"
#include "game/combat/CombatEffects.h"
#include "game/combat/DamageBox.h"
#include "game/data/DataEnums.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TimeManager.h"
#include "skeleton/SkeletonRagdoll2D.h"

namespace TarnGame::StrategyGameKit {

namespace {

// Global tuning positions of the defence coefficient and the flat damage term.

Buff_FirstAttackAward* FirstAttackAwardOf(const Character& attacker) {
    // The first matching award wins and later ones are ignored. Empty references are skipped.
    for (const engine::Ref<Buff>& ref : attacker.buffList)
        if (Buff* buff = ref.Get(); buff && buff->Kind() == BuffType::FirstAttackAward)
            if (auto* award = dynamic_cast<Buff_FirstAttackAward*>(buff)) return award;
    return nullptr;
}

}  // namespace

void CharacterHurtBox::Init(StrategyGameKit::Character* owner) {
    isGuiding = false;
    character = owner;
}

// With attack 100, defence 50, k 0.02 and c 5, defence·k is 1, so half the attack passes and the
// result is 55.
double CharacterHurtBox::BaseDamage(double attack, double defence, double k, double c) {
    const double raw = c + attack * (1.0 - defence * k / (1.0 + defence * k));
    return std::nearbyint(raw);
}

void CharacterHurtBox::PushBack(StrategyGameKit::Character& victim, const DamageBoxData& record, glm::vec3 boxPosition) {
    if (!victim.ContainsBuff(BuffType::SuperArmor)) {
        victim.pushDistance = record.targetShift;
        // A push with no time given is covered in one (longest) frame's step.
        const float time = record.targetShiftTime > 0.0f ? record.targetShiftTime : TimeManager::MaxFrameTime();
        const float speed = record.targetShift / time;
        // A box to the right of the aim point pushes left. A shift of 3 over 0.5 s gives a speed
        // of 6.
        victim.pushSpeed = boxPosition.x > victim.AimPoint.x ? -speed : speed;
    }
    CombatEffects::PlayEffect(record.targetEffectId, boxPosition, victim.GetNode(), victim.CurrentHorizontalDirection);
}

void CharacterHurtBox::Damage(const DamageInfo& info) {
    DamageBox* box = info.GetDamageBox();
    StrategyGameKit::Character* victim = character.Get();
    if (!box || !victim || !box->damageBoxData) return;
    const DamageBoxData& record = *box->damageBoxData;
    StrategyGameKit::Character* attacker = box->GetCharacter();
    hurtPosition = info.HurtPosition;

    if (record.targetShift > 0.0f && !victim->isBase) PushBack(*victim, record, box->GetNode()->Position());

    const GlobalDataConfig& globals = StrategyGameData::Instance->globalDataConfig;
    const double k = globals.DefenceCoefficient();
    const double c = globals.FlatDamage();
    double damage = BaseDamage(attacker ? attacker->AttackValue() : 0.0, victim->DefenceValue(), k, c);
    if (attacker && attacker->isLeaderPlayer && hurtPosition == HurtPosition::Head) damage *= 2.0;
    // The award is worked out from the damage after head-shot doubling, so the two bonuses build
    // on each other.
    if (attacker)
        if (const Buff_FirstAttackAward* award = FirstAttackAwardOf(*attacker))
            damage += award->CalculateDamageChange(damage);
    // Applies to one hit only, and replaces the sum so far instead of adding to it.
    if (isGuiding) {
        isGuiding = false;
        damage = kGuidedDamage;
    }

    // A box with the ToSelf bit takes no blood, yet the notification and movement below still
    // follow. Otherwise 30 blood less 45 damage stops at 0.
    if (!HasBit(record.attackTeamType, AttackTeamType::ToSelf)) {
        const double left = std::clamp(static_cast<double>(victim->Blood()) - damage, 0.0,
                                       static_cast<double>(victim->MaxBlood()));
        victim->SetBlood(static_cast<float>(left));
    }
    // Posted after SetBlood, so listeners that read the victim's blood get the new value.
    TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_BLOOD, victim);

    if (victim->Blood() <= 0.0f)
        victim->SwitchToDeathMovement(info, false);
    else if (victim->State() != CharacterState::ATTACK)
        victim->SwitchToDamageMovement(false, info);
}

engine::Sequence CharacterHurtBox::RagDoll() {
    engine::Ref<skeleton::SkeletonRagdoll2D> ragdoll = GetNode()->GetComponent<skeleton::SkeletonRagdoll2D>();
    if (!ragdoll) co_return;
    ragdoll->SetEnabled(true);
    ragdoll->Apply();
    co_await engine::WaitSeconds{2.0f};
    // Tested again because the ragdoll may have gone during the wait.
    if (ragdoll) ragdoll->SetEnabled(false);
}

void CharacterHurtBox::RemapRefs(const engine::RefRemap& remap) { remap(character); }

}  // namespace TarnGame::StrategyGameKit
