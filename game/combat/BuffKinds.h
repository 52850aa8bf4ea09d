#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "game/combat/Buff.h"
#include "game/combat/CharacterEnums.h"
#include "game/data/CharacterData.h"
#include "game/data/NPCData.h"
#include "game/data/UnitIds.h"

namespace TarnGame::StrategyGameKit {

// After `value` seconds the holder's archetype walks `value` faster and the
// holder gets a first-attack award. It has no removal timer: it lasts while its
// holder lives, and the archetype slows down again when it goes.
class Buff_Rush : public engine::ComponentT<Buff_Rush, Buff> {
public:
    Buff_Rush() = default;
    // A copy has not sped anybody up.
    Buff_Rush(const Buff_Rush& other) : engine::ComponentT<Buff_Rush, Buff>(other) {}

    void Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) override;
    void OnRemove() override;
    void OnDestroy() override;

    bool buffEffect = false;
    // The record it sped up, so that it can undo it even after its holder is gone.
    std::shared_ptr<TarnGame::CharacterData> archetype;
};

// Damage that grows with how far the hurt character stands from the causer's birth point.
class Buff_FinalDamageChange_Distance : public engine::ComponentT<Buff_FinalDamageChange_Distance, Buff> {
public:
    static constexpr float damageFactor = 0.1f;

    float CalculateDamage(Character* beHurtCharacter, float damage);
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<Character> BeHurtCharacter;
    float distance = 0.0f;
};

// Counts its own age; the damage it offers is unchanged.
class Buff_FinalDamageChange_Time : public engine::ComponentT<Buff_FinalDamageChange_Time, Buff> {
public:
    void Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) override;
    void DoUpdate() override;
    float CalculateDamage(Character* beHurtCharacter, float damage);

    float accumulatedTime = 0.0f;
};

// Every `interval` the holder is healed by the record's `value`.
class Buff_Cure : public engine::ComponentT<Buff_Cure, Buff> {
public:
    void DoBuff() override;
};

// While listed, the holder's hits deal double; it goes in the frame the holder
// starts its next attack.
class Buff_FirstAttackAward : public engine::ComponentT<Buff_FirstAttackAward, Buff> {
public:
    void Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) override;
    void DoLateUpdate() override;
    double CalculateDamageChange(double damage) const { return damage; }

    std::int32_t initAttackCount = 0;
};

// Summons one skeleton unit beside the holder, on the holder's team.
class Buff_CallSkeleton : public engine::ComponentT<Buff_CallSkeleton, Buff> {
public:
    static constexpr const char* kSkeletonId = UnitIds::kSkeleton;
    // Creates one unit of an archetype (with its opponent variant, or none) on a
    // team at a birth position; the unit loader provides it.
    using Summoner = std::function<void(std::shared_ptr<TarnGame::CharacterData> archetype,
                                        std::shared_ptr<TarnGame::NPCData> variant, TeamType team, glm::vec3 position)>;
    static inline Summoner summon;

    void Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) override;
};

// Presence only: no push-back from hits and no slow-down.
class Buff_SuperArmor : public engine::ComponentT<Buff_SuperArmor, Buff> {};

// The holder's body-contact colliders are retagged so units walk through it.
class Buff_PassThrough : public engine::ComponentT<Buff_PassThrough, Buff> {
public:
    void Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) override;
    void OnRemove() override;
};

// Presence only: the holder's steps are shortened by the slow-down rate.
class Buff_SlowDown : public engine::ComponentT<Buff_SlowDown, Buff> {};

}  // namespace TarnGame::StrategyGameKit
