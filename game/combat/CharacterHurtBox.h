#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/combat/CharacterEnums.h"
#include "game/combat/DamageInfo.h"
#include "game/data/CombatRecords.h"

namespace TarnGame::StrategyGameKit {

class Character;

// Anything a damage box can hurt.
class IHurtable {
public:
    virtual ~IHurtable() = default;
    virtual void Damage(const DamageInfo& info) = 0;
};

// Where a character takes its hits: it sits on the character's skeleton node,
// turns a hit into lost blood (attack against defence), pushes, and the damage
// or death movement.
class CharacterHurtBox : public engine::ComponentT<CharacterHurtBox>, public IHurtable {
public:
    // What a guided hit deals: more than any blood, so it always kills. It does
    // not fit an int32, which is why damage is carried as a double.
    static constexpr double kGuidedDamage = 2147483648.0;

    virtual StrategyGameKit::Character* Character() const { return character.Get(); }
    void Init(StrategyGameKit::Character* owner);
    void Damage(const DamageInfo& info) override;
    // The blood a hit of `attack` takes from a victim with `defence`, before head
    // shots and buffs: c + attack × (1 − defence·k / (1 + defence·k)), rounded
    // half to even.
    static double BaseDamage(double attack, double defence, double k, double c);
    // Lets the skeleton fall as a ragdoll for 2 s.
    engine::Sequence RagDoll();

    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<StrategyGameKit::Character> character;
    StrategyGameKit::HurtPosition hurtPosition = StrategyGameKit::HurtPosition::Body;
    // The next hit kills (the tutorial's guided shot).
    bool isGuiding = false;

private:
    void PushBack(StrategyGameKit::Character& victim, const DamageBoxData& record, glm::vec3 boxPosition);
};

}  // namespace TarnGame::StrategyGameKit
