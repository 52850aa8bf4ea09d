#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/data/CombatRecords.h"
#include "game/framework/PoolObject.h"

namespace engine {
class Node;
}

namespace TarnGame::StrategyGameKit {

class Buff;
class Character;
class CharacterHurtBox;
class Projectile;

// A short-lived, pooled damage area placed by its owner's attack or by a
// projectile. Every frame of its life it casts its shape against the layers it
// may hit and damages each character it newly touches (every one, or only the
// nearest), then goes back to its pool.
class DamageBox : public engine::ComponentT<DamageBox, PoolObject> {
public:
    static constexpr int MAX_HIT = 10;
    static constexpr const char* kPoolName = "damage_box";
    static constexpr std::int32_t kPoolSize = 5;
    // Candidates this close to the nearest distance count as equally near.
    static constexpr float kNearTolerance = 0.03f;

    // Takes a box from the pool, places it at the projectile (or the owner's root)
    // by the record's offset, mirrored for an owner facing left, starts it and
    // plays its particle.
    static DamageBox* CreateDamageBox(Projectile* projectile, std::shared_ptr<DamageBoxData> damageBoxData,
                                      Character* character);
    virtual void Init(std::shared_ptr<DamageBoxData> record, Character* parent);
    // Grows the pool to `total` boxes now, so that a crowd's hits take boxes rather than make them.
    static void ReserveBoxes(std::int32_t total);
    // The box's list of characters considered is made with the box, not at its first hit.
    void InitOnce() override;
    // Gives the hurt character every buff the record names, one of each kind.
    void DealWithBuffIfExist(Character* causer, CharacterHurtBox* hurtBox);
    void InitBuff(Buff* buff, std::shared_ptr<BuffData> buffData, Character* causer, Character* suffer);

    const DamageBoxData* GetDamageBoxData() const { return damageBoxData.get(); }
    StrategyGameKit::Character* GetCharacter() const { return character.Get(); }

    void Update() override;

    float duration = 0.0f;
    // The characters already considered by this box, by the hurt box node's parent.
    std::unique_ptr<std::vector<const engine::Node*>> targetHashSet;
    std::shared_ptr<DamageBoxData> damageBoxData;
    engine::Ref<StrategyGameKit::Character> character;
    std::array<engine::RaycastHit2D, MAX_HIT> raycastHit2DArray{};
    std::array<engine::Ref<CharacterHurtBox>, MAX_HIT> targetCharacterHurBoxArray{};
    std::int32_t layerMask = 0;
    std::array<std::string, MAX_HIT> hurtPosition{};

    DamageBox() = default;
    DamageBox(const DamageBox& other) : engine::ComponentT<DamageBox, PoolObject>(other) {}

private:
    int Cast();
    // Fills the candidate arrays from the cast; the number accepted.
    int CollectCandidates(int hits);
    bool Accepts(const Character& owner, const Character& candidate) const;
    void HitAll(int count);
    void HitNearest(int count);
    void HitOne(int index);
    void ReturnToPool();
};

}  // namespace TarnGame::StrategyGameKit
