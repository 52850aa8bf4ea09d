#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/AnimationState.h"
#include "game/combat/BasicRaycast.h"
#include "game/combat/CharacterEnums.h"
#include "game/combat/DamageInfo.h"
#include "game/combat/IMob.h"
#include "game/combat/IStrategy.h"
#include "game/combat/TargetIndex.h"
#include "game/data/CharacterData.h"
#include "game/data/CombatRecords.h"
#include "game/data/NPCData.h"
#include "game/framework/Direction.h"
#include "game/framework/PoolObject.h"

namespace engine {
class Canvas;
class Collider2D;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}
namespace TarnGame::StrategyGameKit {

class AirMovement;
class AnimationBridge;
class AttackMovement;
class BlastUpMovement;
class Buff;
class CharacterHurtBox;
class DamageMovement;
class DeathMovement;
class DodgeMovement;
class HealthBar;
class GroundMovement;
class IdleMovement;
class Movement;
class StandUpMovement;

// What a character's template authors: read once from the template and copied by
// value into every clone, while the rest of a character is made anew each life.
struct CharacterAuthoredFields {
    bool continueMovementOnFall = false;
    bool switchCollidersOnDirectionChange = false;
    std::int32_t startFacingDirection = 1;
    std::int32_t geometryLayerMask = 0;
    std::int32_t sideLayerMask = 0;
    std::int32_t defaultAnimationState = 0;
    bool characterCanFall = false;
    float terminalVelocity = -50.0f;
    float customGravity = -50.0f;
    float feetHeight = 0.0f;
    float groundedLookAhead = 0.0f;
    float feetWidth = 0.0f;
    bool detectSideCollisions = false;
    float sideHeight = 0.0f;
    float sideWidth = 0.0f;
    bool isLeaderPlayer = false;
    bool isBase = false;
    bool isRollingLog = false;
    bool isWitch = false;
    bool ignoreOpponentBase = false;
    engine::Ref<engine::Node> Skeleton;

    void ReadAuthored(const nlohmann::json& fields, engine::TemplateReader& reader);
};

// One combatant: a unit, a base or the hero. It owns the unit's combat state,
// lets its active movement act each frame, publishes the movement's animation
// state to the animation bridge, moves the unit (depth scale, draw order,
// facing, gravity, rays, pushes) and hands the unit back to its pool once it is
// recycled. Authored fields come from the unit's template; the rest is set up
// by Initialize on every spawn.
class Character : public engine::ComponentT<Character, PoolObject>,
                  public CharacterAuthoredFields,
                  public IMob,
                  public IStrategy {
public:
    static constexpr float DefaultSideLookAhead = 0.05f;

    Character() = default;
    // A copy carries the authored fields only: it is a fresh unit until initialised.
    Character(const Character& other);
    ~Character() override;

    // Life cycle ---------------------------------------------------------------
    virtual void Initialize(StrategyGameKit::TeamType teamType, std::shared_ptr<TarnGame::CharacterData> characterData,
                            CharacterState initState, std::shared_ptr<TarnGame::NPCData> npcData = nullptr);
    virtual void InitMovement();
    void Born() { JustBorn = false; }
    void DisableColliderBox() { SetCollidersEnabled(false); }
    void EnableColliderBox() { SetCollidersEnabled(true); }
    // Enables every collider and gives back the head and body tags a death took away.
    void ShowAllColliders();
    virtual void Reset();
    virtual void DoUpdate();
    virtual void TransitionMovementControl() {}

    // Stats --------------------------------------------------------------------
    void CalculateProperties(const TarnGame::CharacterData& record);
    void CalculateProperties(const TarnGame::NPCData& variant);
    // Writes the variant's stats and behaviour into the record and its loot and
    // energy into this character; the record unchanged without a variant.
    TarnGame::CharacterData& NPCData2CharacterData(TarnGame::CharacterData& record, const TarnGame::NPCData* variant);

    // Movement switches (each returns true; a missing movement does nothing) -----
    bool SwitchToIdleMovement(std::int32_t idleType);
    bool SwitchToGroundMovement();
    bool SwitchToAttackMovement(bool attackBase, Character* target, std::int32_t attackIndex);
    bool SwitchToDodgeMovement(float dodgeDistance);
    // `forceChange` also cuts short whatever the animation bridge is timing.
    bool SwitchToDamageMovement(bool forceChange, const DamageInfo& damageInfo);
    bool SwitchToDeathMovement(const DamageInfo& damageInfo, bool wujin);
    // Event handler: back to idle in fight unless dying.
    void ReturnIdle(engine::Object* sender, const TarnEventArgs& e);
    void BlastUp();
    // Gives back blood, never beyond MaxBlood; the dead are not healed.
    virtual void Heal(float amount);
    virtual void SwitchDirection();
    virtual void OnSwitchDirection();

    // Combat support -----------------------------------------------------------
    // Counts down the cool-downs of every attack but `without`, by the engine's frame delta.
    void RunCD(const AttackData* without);
    bool ContainsBuff(BuffType buffType) const;
    // Ends every buff it carries, each undoing its effect; at death and at set-up.
    void ClearBuffs();

    // Motion, facing and sensing -----------------------------------------------
    void Translate(float x, float y) override;
    virtual void AddVelocity(float x, float y);
    void SetVelocityX(float x) override;
    void SetVelocityY(float y) override;
    void PushCharacter(float distance, float time, Direction direction);
    void DoPush();
    void SwitchHorizontalDirection(Direction direction);
    void ChangeScale();
    void ChangeSortingOrder();
    // A flier's shadow lies on the ground at the flier's depth, not under its feet in the air.
    void PlaceShadow();
    virtual void SwitchColliders();
    virtual void DoFeetCollisions();
    virtual void ApplyGravity();
    virtual void ApplyFeetCollisions();
    virtual void ApplySideCollisions();
    virtual glm::vec3 RightSidesPosition() const;

    // Properties -----------------------------------------------------------------
    virtual engine::Node* Transform() const { return GetNode(); }
    StrategyGameKit::AnimationState AnimationState() const override { return animationState; }
    virtual void SetAnimationState(StrategyGameKit::AnimationState value);
    void AddAnimationState(StrategyGameKit::AnimationState state) { SetAnimationState(state); }
    virtual void OnChangeAnimationState(StrategyGameKit::AnimationState state,
                                        StrategyGameKit::AnimationState previousState);
    // The animation bridge starts a clip, and times its end, when the animation state
    // changes. A movement that takes control showing the state already shown asks for
    // it again here; any other state is shown by the next update as usual.
    void ShowAnimationStateAgain(StrategyGameKit::AnimationState state);
    glm::vec2 Velocity() const override { return velocity_; }
    virtual void SetVelocity(glm::vec2 value) { velocity_ = value; }
    glm::vec2 PreviousVelocity() const override { return previousVelocity_; }
    virtual void SetPreviousVelocity(glm::vec2 value) { previousVelocity_ = value; }
    virtual CharacterState State() const { return state_; }
    virtual void SetState(CharacterState value) { state_ = value; }
    bool Grounded() const override { return grounded; }
    virtual std::int32_t GroundLayer() const { return groundLayer_; }
    virtual void SetGroundLayer(std::int32_t layer) { groundLayer_ = layer; }
    virtual float Gravity() const { return customGravity; }
    virtual Movement* CurrentMovement() const;
    virtual float Friction() const { return friction_; }
    virtual void SetFriction(float value) { friction_ = value; }
    virtual engine::Node* CurrentTargetTransform() const;
    virtual Character* CurrentTarget() const { return currentTarget.Get(); }
    virtual TarnGame::CharacterData* CharacterData() const { return characterData_.get(); }
    virtual void SetCharacterData(std::shared_ptr<TarnGame::CharacterData> record) { characterData_ = std::move(record); }
    const std::shared_ptr<TarnGame::CharacterData>& CharacterDataShared() const { return characterData_; }
    virtual StrategyGameKit::AnimationBridge* AnimationBridge() const { return animationBridge.Get(); }
    virtual void SetAnimationBridge(StrategyGameKit::AnimationBridge* bridge);

    const std::string& CharacterId() const override { return characterId_; }
    void SetCharacterId(std::string value) override { characterId_ = std::move(value); }
    float MaxBlood() const override { return maxBlood_; }
    void SetMaxBlood(float value) override { maxBlood_ = value; }
    float Blood() const override { return blood; }
    // The one way blood changes: also tells the health bar, when there is one.
    void SetBlood(float value) override;
    StrategyGameKit::TeamType TeamType() const override { return teamType_; }
    void SetTeamType(StrategyGameKit::TeamType value) override { teamType_ = value; }
    float DefenceValue() const override { return defenceValue_; }
    void SetDefenceValue(float value) override { defenceValue_ = value; }
    float AttackValue() const override { return attackValue_; }
    void SetAttackValue(float value) override { attackValue_ = value; }
    std::int32_t SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(std::int32_t value) override { sortingOrder_ = value; }

    engine::ListenerId AddChangeAnimationStateHandler(AnimationHandler handler) override {
        return ChangeAnimationState.Add(std::move(handler));
    }
    void RemoveChangeAnimationStateHandler(engine::ListenerId id) override { ChangeAnimationState.Remove(id); }

    // Movements, by kind (the first of each kind in the tree).
    AttackMovement* Attacks() const { return attacks.Get(); }
    GroundMovement* Ground() const { return groundMovement.Get(); }
    IdleMovement* Idle() const { return idleMovement.Get(); }
    DodgeMovement* Dodge() const { return dodgeMovement.Get(); }
    DamageMovement* Damage() const { return damageMovement.Get(); }
    DeathMovement* Death() const { return deathMovement.Get(); }
    Movement* ActiveMovement() const { return activeMovement.Get(); }
    Movement* PreviousMovement() const { return previousMovement.Get(); }
    CharacterHurtBox* HurtBox() const { return hurtBox_.Get(); }
    const NoAllocationSmartcast* FootCollider() const { return footCollider.get(); }
    const NoAllocationSmartcast* RightSideCollider() const { return rightSideCollider.get(); }
    const NoAllocationSmartcast* LeftSideCollider() const { return leftSideCollider.get(); }
    bool Initialized() const { return initialized; }

    // Engine hooks.
    void Update() override;
    void OnDestroy() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // Run-time state ---------------------------------------------------------------
    std::vector<engine::Ref<Buff>> buffList;
    glm::vec3 AimPoint{0.0f};
    engine::Ref<engine::Node> AimPointTransform;
    float BodyFrontOffset = 0.0f;
    float BodyBackOffset = 0.0f;
    // Where target searches measure this unit from; set them through PlaceSearchPoints.
    glm::vec3 FrontPosition{0.0f};
    glm::vec3 BackPosition{0.0f};
    SearchSlot searchSlot;
    // Moves the front and back and tells the ordered target search of the move.
    void PlaceSearchPoints(const glm::vec3& front, const glm::vec3& back);
    engine::Ref<engine::Node> frontPoint;
    engine::Ref<engine::Node> backPoint;
    bool IsBeingBlastUp = false;
    std::vector<engine::Ref<engine::Collider2D>> collisionerlist;
    float CurrentSpeed = 0.0f;
    std::int32_t MpProvide = 0;
    std::string DropPackId;
    float DropPackChance = 0.0f;
    bool IsDead = false;
    Direction CurrentSpeedDirection = Direction::None;
    engine::Ref<engine::Node> model;
    std::int32_t Id = 0;
    StrategyGameKit::AnimationState animationState = StrategyGameKit::AnimationState::NONE;
    std::string overrideState;
    AnimationEventArgs animationEventArgs;
    bool Active = true;
    std::unique_ptr<DamageInfoEventArgs> damageEventArgs;
    std::vector<engine::Ref<engine::Node>> collidersForSwitching;
    std::unique_ptr<NoAllocationSmartcast> footCollider;
    std::unique_ptr<NoAllocationSmartcast> rightSideCollider;
    std::unique_ptr<NoAllocationSmartcast> leftSideCollider;
    bool grounded = false;
    engine::Ref<Character> currentTarget;
    std::int32_t animationPriority = 0;
    engine::Ref<DeathMovement> deathMovement;
    engine::Ref<GroundMovement> groundMovement;
    engine::Ref<Movement> airMovement;
    engine::Ref<BlastUpMovement> blastUpMovement;
    engine::Ref<StandUpMovement> standUpMovement;
    engine::Ref<DodgeMovement> dodgeMovement;
    engine::Ref<DamageMovement> damageMovement;
    engine::Ref<IdleMovement> idleMovement;
    engine::Ref<Movement> activeMovement;
    engine::Ref<Movement> previousMovement;
    engine::Ref<Movement> activeAttack;
    std::vector<engine::Ref<Movement>> movements;
    engine::Ref<AttackMovement> attacks;
    float blood = 0.0f;
    float pushDistance = 0.0f;
    float pushSpeed = 0.0f;
    bool JustBorn = false;
    // Raised with the character as sender when the animation state changes.
    engine::Event<engine::Object*, const AnimationEventArgs&> ChangeAnimationState;
    // Raised by OnSwitchDirection. The name is spelled so.
    engine::Event<engine::Object*> SwitchFaceDireciton;
    engine::Ref<engine::SpriteRenderer> shadow;
    std::shared_ptr<TarnGame::NPCData> NPCData;
    engine::Ref<engine::Canvas> bloodCanvas;
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    engine::Ref<skeleton::SkeletonAnimation> bodySkeleton;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRendererArray;
    engine::Ref<HealthBar> bloodPanel;
    // The bridge on the skeleton node: found at set-up, and announced by the bridge itself when it starts.
    engine::Ref<StrategyGameKit::AnimationBridge> animationBridge;
    Direction CurrentHorizontalDirection = Direction::None;
    Direction PreviousHorizontalDirection = Direction::None;
    Direction CurrentVerticalDirection = Direction::None;
    Direction PreviousVerticalDirection = Direction::None;
    float WORLD_LEFT_LIMIT = -7.1f;
    float WORLD_RIGHT_LIMIT = 30.1f;
    glm::vec3 BornPosition{0.0f};
    float slowDownRate = 0.0f;
    std::string AIID;
    float localScale = 1.0f;
    float YDistance_Total = 0.0f;
    float YDistance_Mine = 0.0f;
    float scaleDelta = 0.0f;
    float currentScale = 1.0f;

private:
    // Runs one switch: the old movement loses control after the new one is
    // chosen and given its parameter, then the new one gains it.
    template <class M, class Hand>
    bool Switch(M* next, Hand handOver);
    void SetCollidersEnabled(bool enabled);
    // The steps of Initialize, in the order it takes them.
    void TakeIdentity(StrategyGameKit::TeamType teamType, std::shared_ptr<TarnGame::CharacterData> record,
                      std::shared_ptr<TarnGame::NPCData> variant);
    void FindSceneNodes();
    void FindHealthBar();
    void FindRenderers();
    void TakeDepthBand();
    void StartMovement(CharacterState initState);
    // A unit's skeleton, found if missing, and the rolling log's bare pose.
    void PoseUnit();
    void InitialiseStats(const std::shared_ptr<TarnGame::NPCData>& npcData);
    void SetUpLayers();
    // The position of the base this character fights toward, if the battle has one.
    bool EnemyBasePosition(glm::vec3& out) const;
    void ClampToBand();

    std::shared_ptr<TarnGame::CharacterData> characterData_;
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousVelocity_{0.0f};
    CharacterState state_ = CharacterState::IDLE_FIGHT;
    std::int32_t groundLayer_ = -1;
    float friction_ = 0.0f;
    std::string characterId_;
    float maxBlood_ = 0.0f;
    StrategyGameKit::TeamType teamType_ = StrategyGameKit::TeamType::Player;
    float defenceValue_ = 0.0f;
    float attackValue_ = 0.0f;
    std::int32_t sortingOrder_ = 0;
    engine::Ref<CharacterHurtBox> hurtBox_;
    bool initialized = false;
};

}  // namespace TarnGame::StrategyGameKit
