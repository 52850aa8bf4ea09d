#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/combat/CharacterEnums.h"
#include "game/combat/DamageInfo.h"
#include "game/combat/Movement.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame::StrategyGameKit {

// What CHARACTER_DEAD carries. The death movement sets only the team.
class DeathEventArgs : public TarnEventArgs {
public:
    DeathEventArgs() = default;
    DeathEventArgs(StrategyGameKit::Character* character, StrategyGameKit::TeamType teamType)
        : Character(character), TeamType(teamType) {}
    explicit DeathEventArgs(StrategyGameKit::TeamType teamType) : TeamType(teamType) {}

    engine::Ref<StrategyGameKit::Character> Killer;
    engine::Ref<StrategyGameKit::Character> Character;
    StrategyGameKit::TeamType TeamType = StrategyGameKit::TeamType::Player;
};

// The movement a character dies in: it announces the death once, plays the
// unit's death style (particles, animation or ragdoll) and takes the unit out of
// the battle.
class DeathMovement : public engine::ComponentT<DeathMovement, Movement> {
public:
    static constexpr float kRagdollForce = 40000.0f;

    // Calls into the parts of the battle that react to a death beyond the event:
    // the drop packages of endless mode, its kill counter, and the hero's
    // controllers and camera. Those parts fill them in; unset, they do nothing.
    struct Hooks {
        std::function<void(StrategyGameKit::Character& dead)> createDropPackage;
        std::function<void()> countEndlessKill;
        std::function<void(StrategyGameKit::Character& hero)> heroDied;
    };
    static inline Hooks hooks;

    Movement* Init(Character* owner) override;
    // Made ready for a pooled unit's next life.
    void Clear() {
        waitTime = 0.0f;
        startDeadCountTime = false;
    }
    void GainingControl() override;
    bool DoMove() override { return true; }
    StrategyGameKit::AnimationState AnimationState() const override;
    engine::Sequence GoDie(float time);
    // Disables every 2D collider under the movement's node.
    void GoDie() { DisableColliderBox(); }
    void DisableColliderBox();
    void RemapRefs(const engine::RefRemap& remap) override;

    DamageInfo damageInfo;
    bool dead = false;
    bool apply = false;
    bool wujin = false;
    bool startDeadCountTime = false;
    float waitTime = 0.0f;
    std::int32_t characterTotalCount = 0;
    engine::Ref<engine::Node> bloodBar;
    engine::Ref<engine::Node> bloodText;

private:
    void EndlessRewards(StrategyGameKit::Character& owner);
    void PlayDeathTone(const StrategyGameKit::Character& owner);
    void PlayDeathStyle(StrategyGameKit::Character& owner);
    void FallAsRagdoll();
    void RetireHitTags();
};

}  // namespace TarnGame::StrategyGameKit
