#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/combat/Movement.h"
#include "game/data/CharacterData.h"
#include "game/data/CombatRecords.h"
#include "game/framework/TarnEventArgs.h"

namespace skeleton {
class SkeletonAnimation;
}

namespace TarnGame::StrategyGameKit {

// The ids of an attack's timed segments, in order.
using Segments = std::shared_ptr<const std::vector<std::string>>;

// One attack of a unit with its running cool-down; ready at 0 or below.
struct RuntimeAttackData {
    RuntimeAttackData(std::shared_ptr<AttackData> data, float cd) : attackData(std::move(data)), currentCD(cd) {}
    bool Ready() const { return currentCD <= 0.0f; }

    std::shared_ptr<AttackData> attackData;
    float currentCD = 0.0f;
};

class WaistRotator;

// A unit's attacks: it picks a ready one for the target class, launches the
// attack's damage boxes or projectiles segment by segment, and when the attack
// animation has played out restarts the cool-down and dodges or goes idle.
class AttackMovement : public engine::ComponentT<AttackMovement, Movement> {
public:
    Movement* Init(Character* owner) override;
    // Made ready for a pooled unit's next life.
    void Clear();
    void OnEnable() override;
    void OnDisable() override;
    void GainingControl() override;
    bool DoMove() override;
    bool LosingControl() override { return false; }
    StrategyGameKit::AnimationState AnimationState() const override;
    // The record of the attack in progress, or none.
    const AttackData* CurrentAttackData() const;

    virtual void Attack();
    virtual void DoAttack(const AttackData& attackData);
    virtual engine::Sequence LauchDamageBox(Segments segments);
    virtual engine::Sequence PlayDamageBoxParticle(Segments segments);
    virtual engine::Sequence LauchProjectile(Segments segments, engine::Ref<Character> attackTarget,
                                             glm::vec3 aimPosition);
    // Where this character's projectiles leave from: its attack movement's launch
    // bone, for a figure that throws from a hand or a weapon, else its root.
    static glm::vec3 GetBasePosition(const Character& character);
    static skeleton::SkeletonAnimation* SkeletonWithBone(const Character& character, std::string_view bone);

    // Called when the attack animation has played out; true when a dodge follows.
    bool FinishAttackJudge();
    void ResetDodgeTriggerTimes();

    bool hasCDoverAttack(std::int32_t attackTargetType, std::int32_t& attackIndex);
    float GetAttackDistanceByTargetType(std::int32_t attackTargetType) const;
    std::vector<RuntimeAttackData>& GetAllCDoverAttacks();
    std::int32_t GetCDoverAttackIndex() const;
    bool HasCDoverAttack() const;
    std::int32_t GetAttackIndexByMinDistanceCharacter(const Character& other);

    void ReturnIdle(engine::Object* sender, const TarnEventArgs& e);
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // Authored: the skeleton bone projectiles leave from; empty for the root.
    std::string launchBone;
    glm::vec3 targetPosition{0.0f};
    engine::Ref<Character> target;
    engine::Ref<Character> previousTarget;
    bool attackBase = false;
    engine::Ref<WaistRotator> waistRotator;
    std::vector<RuntimeAttackData> attacksDataList;
    std::int32_t AttackCount = 0;
    std::vector<RuntimeAttackData> attackDataList_CDover;
    std::int32_t CurrentAttack = -1;
    std::shared_ptr<TarnGame::CharacterData> characterData;
    std::shared_ptr<AIData> aiData;
    std::int32_t triggerTimeRemain = 0;

private:
    // Pushes the attacker forward by `shift` over `time`, toward its facing.
    void PushForward(float shift, float time);
};

// Splits a "|"-separated id script.
std::vector<std::string> SplitSegments(const std::string& script);
// The split of a script, made once per distinct script and shared after that, so
// an attack hands its segments to its sequences without copying them.
const Segments& SharedSegments(const std::string& script);

}  // namespace TarnGame::StrategyGameKit
