/*
 * Prepares a combatant for each life, runs its frame step and passes control between its movement
 * components. Set-up takes the records first, then finds nodes, stats and layers, then builds the
 * movements and starts one; frames do nothing until that has run once. In a frame the active
 * movement acts, and the animation state it reports is passed on to listeners. The SwitchTo
 * functions share one template that keeps activeMovement and previousMovement in step and turns
 * away everything but death once IsDead is set. A unit whose state has become Recycle goes back to
 * the pool at the end of its frame.
 */
#include "game/combat/Character.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "game/combat/AnimationBridge.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Buff.h"
#include "game/combat/CharacterHurtBox.h"
#include "game/combat/DodgeMovement.h"
#include "game/combat/GroundMovement.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitMovements.h"
#include "game/combat/IdleMovement.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TemplateNames.h"
#include "game/data/UnitIds.h"
#include "game/framework/ExtensionMethods.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/Utility.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame::StrategyGameKit {

namespace {

// A required child of the unit's template.
engine::Node* Required(engine::Node* root, const char* name) {
    engine::Node* found = ExtensionMethods::FindDeepChild(root, name);
    // Throwing here means callers can store the result without a null check, and a broken template
    // is reported by name at set-up.
    if (!found) throw engine::ContentError("unit template \"" + root->Name() + "\" has no child \"" + name + "\"");
    return found;
}

// Accepts a mask as a plain number or as a list of layers. Layers 8 and 10 give 256 | 1024 = 1280.
// A missing or null key keeps the fallback, but an empty list gives 0, a mask that matches no
// layer.
std::int32_t ReadMask(const nlohmann::json& fields, const char* key, engine::TemplateReader& reader,
                      std::int32_t fallback) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return fallback;
    if (!it->is_array()) return reader.Get<std::int32_t>(fields, key, fallback);
    std::int32_t mask = 0;
    for (const auto& layer : *it) mask |= 1 << reader.Layer(layer);
    return mask;
}

}  // namespace

// Only the two bases are copied; the other members take their default initialisers. A clone
// therefore starts with no movements, buffs or listeners and with `initialized` false, so its
// Update does nothing until Initialize runs. A new member that clones must inherit belongs in
// CharacterAuthoredFields.
Character::Character(const Character& other)
    : engine::ComponentT<Character, PoolObject>(other), CharacterAuthoredFields(other) {}

Character::~Character() = default;

void Character::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    PoolObject::Read(fields, reader);
    ReadAuthored(fields, reader);
}

// Each field passes its present value as the fallback, so a key the template omits keeps the
// default from the struct. sideLayerMask is not read here, because SetUpLayers derives it from the
// team.
void CharacterAuthoredFields::ReadAuthored(const nlohmann::json& fields, engine::TemplateReader& reader) {
    continueMovementOnFall = reader.Get<bool>(fields, "continueMovementOnFall", continueMovementOnFall);
    switchCollidersOnDirectionChange =
        reader.Get<bool>(fields, "switchCollidersOnDirectionChange", switchCollidersOnDirectionChange);
    startFacingDirection = reader.Get<std::int32_t>(fields, "startFacingDirection", startFacingDirection);
    geometryLayerMask = ReadMask(fields, "geometryLayerMask", reader, geometryLayerMask);
    defaultAnimationState = reader.Get<std::int32_t>(fields, "defaultAnimationState", defaultAnimationState);
    characterCanFall = reader.Get<bool>(fields, "characterCanFall", characterCanFall);
    terminalVelocity = reader.Get<float>(fields, "terminalVelocity", terminalVelocity);
    customGravity = reader.Get<float>(fields, "customGravity", customGravity);
    feetHeight = reader.Get<float>(fields, "feetHeight", feetHeight);
    groundedLookAhead = reader.Get<float>(fields, "groundedLookAhead", groundedLookAhead);
    feetWidth = reader.Get<float>(fields, "feetWidth", feetWidth);
    detectSideCollisions = reader.Get<bool>(fields, "detectSideCollisions", detectSideCollisions);
    sideHeight = reader.Get<float>(fields, "sideHeight", sideHeight);
    sideWidth = reader.Get<float>(fields, "sideWidth", sideWidth);
    isLeaderPlayer = reader.Get<bool>(fields, "isLeaderPlayer", isLeaderPlayer);
    isBase = reader.Get<bool>(fields, "isBase", isBase);
    isRollingLog = reader.Get<bool>(fields, "isRollingLog", isRollingLog);
    isWitch = reader.Get<bool>(fields, "isWitch", isWitch);
    ignoreOpponentBase = reader.Get<bool>(fields, "ignoreOpponentBase", ignoreOpponentBase);
    reader.NodeRef(Skeleton, fields, "Skeleton");
}

// Skeleton is the one node reference among the authored fields, and so the one this class's copy
// constructor carries over. A further authored reference would have to be remapped here too, or
// clones would go on using the template's node.
void Character::RemapRefs(const engine::RefRemap& remap) { remap(Skeleton); }

// Life cycle -----------------------------------------------------------------------

void Character::Initialize(StrategyGameKit::TeamType teamType, std::shared_ptr<TarnGame::CharacterData> characterData,
                           CharacterState initState, std::shared_ptr<TarnGame::NPCData> npcData) {
    // Checked before anything is changed, since the depth band, the stats and the ground movement
    // all read this record without a check of their own.
    if (!characterData) throw engine::ContentError("Character.Initialize: no unit record for " + GetNode()->Name());
    TakeIdentity(teamType, characterData, npcData);
    FindSceneNodes();
    if (!isLeaderPlayer && model && model->ChildCount() > 0) model->GetChild(0)->SetActive(true);
    // Without a battlefield, or when it has no right limit, the value already held stays in force.
    if (const Battlefield* field = Battlefield::Current())
        if (const std::optional<float> right = field->RightLimit()) WORLD_RIGHT_LIMIT = *right;
    // FindSceneNodes has thrown if there is no hurt box, so the pointer is valid here.
    hurtBox_->Init(this);
    if (shadow) shadow->SetEnabled(true);
    FindHealthBar();
    FindRenderers();
    // The record holds a percentage: a value of 30 becomes a rate of 0.3.
    slowDownRate = StrategyGameData::Loaded("Character").attackDataConfig.Buff(UnitIds::kSlowDownBuff).value * 0.01f;
    TakeDepthBand();
    InitialiseStats(npcData);
    bloodPanel = GetNode()->GetComponent<HealthBar>();
    // Must follow both InitialiseStats, which decides the maximum, and the bloodPanel lookup, or
    // the bar would not be told of the new life's full blood.
    SetBlood(MaxBlood());
    // Must run before InitMovement, which hands sideLayerMask to the side rays as it builds them.
    SetUpLayers();
    ClearBuffs();
    InitMovement();
    ChangeSortingOrder();
    PlaceShadow();
    StartMovement(initState);
    // From here on Update runs the frame step. Nothing in these functions sets it back, so it
    // stays true through later lives of a pooled unit.
    initialized = true;
    PoseUnit();
    ChangeScale();
    // The colliders go off at 0.05 s and come back at 0.1 s, the same delay after which JustBorn
    // is cleared. Swapping the first two delays would leave the unit without colliders.
    Schedule("DisableColliderBox", 0.05f, [this] { DisableColliderBox(); });
    Schedule("EnableColliderBox", 0.1f, [this] { EnableColliderBox(); });
    Schedule("Born", 0.1f, [this] { Born(); });
}

// Team and record are set before any other step because the stats, layers and depth band are
// chosen from them. Id is the battlefield's count of units made, or 0 when there is no
// battlefield.
void Character::TakeIdentity(StrategyGameKit::TeamType teamType, std::shared_ptr<TarnGame::CharacterData> record,
                             std::shared_ptr<TarnGame::NPCData> variant) {
    const Battlefield* field = Battlefield::Current();
    JustBorn = true;
    Id = field ? field->UnitsMade() : 0;
    SetTeamType(teamType);
    SetCharacterData(std::move(record));
    NPCData = std::move(variant);
    collisionerlist.clear();
}

// The bar shows the values this character still holds from its last life; the
// new ones reach it when the blood is set.
void Character::FindHealthBar() {
    engine::Node* root = GetNode();
    if (engine::Node* canvasNode = root->Find(isBase ? TemplateNames::kBaseCanvas : TemplateNames::kUnitCanvas))
        bloodCanvas = canvasNode->GetComponent<engine::Canvas>();
    if (!isBase)
        if (auto* panel = root->GetComponent<HealthBar>()) panel->Init(this, blood, MaxBlood());
}

void Character::FindRenderers() {
    meshRendererArray.clear();
    std::vector<engine::MeshRenderer*> renderers;
    GetNode()->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) meshRendererArray.emplace_back(renderer);
}

void Character::TakeDepthBand() {
    const Battlefield* field = Battlefield::Current();
    const bool sky = characterData_->selfType == CharacterType::Sky;
    // No battlefield, or a battlefield without this band, leaves the depth range at 0, so code
    // that divides by YDistance_Total has to allow for that.
    const std::optional<DepthBand> band = !field ? std::nullopt : sky ? field->SkyBand() : field->GroundBand();
    YDistance_Total = band ? band->max - band->min : 0.0f;
    const GlobalDataConfig& globals = StrategyGameData::Loaded("Character").globalDataConfig;
    // Holds the share of size lost, not the scale itself: a configured depth scaling of 0.8 gives
    // a scaleDelta of 0.2.
    scaleDelta = 1.0f - (sky ? globals.SkyDepthScaling() : globals.GroundDepthScaling());
}

void Character::StartMovement(CharacterState initState) {
    Movement* start = initState == CharacterState::GROUND ? static_cast<Movement*>(groundMovement.Get())
                                                          : static_cast<Movement*>(idleMovement.Get());
    // Both references are filled before the switch, so the starting movement is also its own
    // predecessor: it receives LosingControl and then GainingControl. Movements must tolerate
    // losing control before they have ever gained it.
    activeMovement = start;
    previousMovement = start;
    if (initState == CharacterState::IDLE_FREE)
        SwitchToIdleMovement(1);
    else if (initState == CharacterState::GROUND)
        SwitchToGroundMovement();
    else
        SwitchToIdleMovement(0);
}

void Character::PoseUnit() {
    if (isLeaderPlayer || isBase) return;
    // Looked up once and kept for later lives, as long as the reference still resolves.
    if (!bodySkeleton) bodySkeleton = GetNode()->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    // The rolling log has no idle pose to hold: it starts from its bare setup.
    if (isRollingLog && bodySkeleton) bodySkeleton->ClearTracks();
}

void Character::FindSceneNodes() {
    engine::Node* root = GetNode();
    engine::Node* skeletonNode = Skeleton.Get();
    // Skeleton, its hurt box and the aim, front and back points are mandatory and throw when
    // absent. The animation bridge, body renderer, model and shadow may be null, so their users
    // must check.
    if (!skeletonNode) throw engine::ContentError("unit template \"" + root->Name() + "\" names no Skeleton node");
    animationBridge = skeletonNode->GetComponent<StrategyGameKit::AnimationBridge>();
    hurtBox_ = skeletonNode->GetComponent<CharacterHurtBox>();
    if (!hurtBox_) throw engine::ContentError("unit template \"" + root->Name() + "\" has no hurt box on its Skeleton");
    if (!isLeaderPlayer && !isBase)
        if (engine::Node* body = ExtensionMethods::FindDeepChild(root, TemplateNames::kSkeleton))
            MeshRenderer = body->GetComponent<engine::MeshRenderer>();
    if (root->ChildCount() > 0) model = root->GetChild(0);
    ShowAllColliders();
    // Has to be cleared before StartMovement, because Switch refuses idle and ground movements to
    // a dead unit.
    IsDead = false;
    AimPointTransform = Required(root, TemplateNames::kAimPoint);
    frontPoint = Required(root, TemplateNames::kFrontPoint);
    backPoint = Required(root, TemplateNames::kBackPoint);
    engine::Node* shadowNode = ExtensionMethods::FindDeepChild(root, TemplateNames::kShadow);
    shadow = shadowNode ? shadowNode->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The source of the stats depends on the side: opponents take their variant, the player's hero
// takes the computed hero stats, and other player units and the player's base take the record at
// its level. The hero's branch leaves AIID untouched.
void Character::InitialiseStats(const std::shared_ptr<TarnGame::NPCData>& npcData) {
    const TarnGame::CharacterData& record = *characterData_;
    if (TeamType() == StrategyGameKit::TeamType::Opponent) {
        if (npcData) CalculateProperties(*npcData);
        // For an opposing base the record overrides the variant's attack, defence and AIID, while
        // the variant's loot and energy values stay. Its maximum blood is then the record's plain
        // hp, replacing the levelled figure set just before.
        if (isBase) {
            CalculateProperties(record);
            SetMaxBlood(record.hp);
        }
        return;
    }
    if (isLeaderPlayer) {
        const HeroStats stats = StrategyGameData::Loaded("Character").HeroFightStats();
        SetAttackValue(stats.attack);
        SetDefenceValue(stats.defence);
        SetMaxBlood(stats.hp);
        return;
    }
    CalculateProperties(record);
}

void Character::SetUpLayers() {
    const bool player = TeamType() == StrategyGameKit::TeamType::Player;
    // The side rays look for the other team, so a player unit senses the Opponent layer and an
    // opponent senses the Player layer.
    sideLayerMask = engine::LayerMask::GetMask({player ? "Opponent" : "Player"});
    const int layer = engine::LayerMask::NameToLayer(player ? "Player" : "Opponent");
    // A negative index means the project has no such layer; the nodes then keep the layer they
    // have.
    if (layer >= 0) Utility::SetLayerId(GetNode(), layer);
    if (!player && !isBase) SwitchHorizontalDirection(Direction::Left);
}

void Character::ClearBuffs() {
    // A pooled unit loses its buffs' timers when it is put away, so anything left
    // would stay with it for every later life (a cure that never ends, a summon that
    // can never come again).
    const std::vector<engine::Ref<Buff>> listed = std::move(buffList);
    buffList.clear();
    for (const engine::Ref<Buff>& ref : listed) {
        Buff* buff = ref.Get();
        // A buff already being destroyed is skipped, so that its effect is not undone a second
        // time from here.
        if (!buff || buff->IsDestroying()) continue;
        // The effect is undone while the buff is still whole; destroying comes after.
        buff->OnRemove();
        engine::Component::Destroy(buff);
    }
}

void Character::InitMovement() {
    // The list is empty in a first life, so this clears only what an earlier life left in the
    // attack, ground and death movements.
    if (!movements.empty()) {
        if (AttackMovement* attack = attacks.Get()) attack->Clear();
        if (GroundMovement* ground = groundMovement.Get()) ground->Clear();
        if (DeathMovement* death = deathMovement.Get()) death->Clear();
    }
    std::vector<Movement*> found;
    GetNode()->GetComponentsInChildren(found, true);
    movements.assign(found.begin(), found.end());
    for (Movement* movement : found) {
        auto claim = [movement]<class M>(engine::Ref<M>& slot) {
            // The first match in tree order takes the slot, and a slot still filled from an
            // earlier life is kept. As the test is a dynamic_cast, a subclass also counts as its
            // base kind.
            if (auto* kind = dynamic_cast<M*>(movement); kind && !slot) slot = kind;
        };
        claim(attacks);
        claim(deathMovement);
        claim(groundMovement);
        // This slot is a plain Movement reference, so `claim` would accept any movement for it;
        // the kind is tested by hand instead.
        if (!airMovement && dynamic_cast<AirMovement*>(movement)) airMovement = movement;
        claim(dodgeMovement);
        claim(blastUpMovement);
        claim(damageMovement);
        claim(standUpMovement);
        claim(idleMovement);
        // Runs for each movement found, including one that won no slot because another of its kind
        // came first.
        movement->Init(this);
    }
    activeAttack = nullptr;
    animationEventArgs = AnimationEventArgs(StrategyGameKit::AnimationState::NONE);
    damageEventArgs = std::make_unique<DamageInfoEventArgs>();
    if (switchCollidersOnDirectionChange) {
        std::vector<engine::Collider2D*> colliders;
        GetNode()->GetComponentsInChildren(colliders, true);
        collidersForSwitching.clear();
        for (engine::Collider2D* collider : colliders) collidersForSwitching.emplace_back(collider->GetNode());
    }
    // The rays are rebuilt at each set-up because they are given the masks and sizes as arguments,
    // and the side mask depends on this life's team.
    if (characterCanFall)
        footCollider = std::make_unique<NoAllocationSmartcast>(this, MyRaycastType::FOOT, glm::vec2(feetWidth, feetHeight),
                                                               GetNode(), geometryLayerMask, groundedLookAhead);
    if (detectSideCollisions) {
        rightSideCollider = std::make_unique<NoAllocationSmartcast>(this, MyRaycastType::SIDE_RIGHT,
                                                                    glm::vec2(sideWidth, 0.0f), GetNode(),
                                                                    sideLayerMask, DefaultSideLookAhead);
        // The left ray mirrors the right one: a sideWidth of 0.4 gives offsets of 0.4 and -0.4.
        leftSideCollider = std::make_unique<NoAllocationSmartcast>(this, MyRaycastType::SIDE_LEFT,
                                                                   glm::vec2(-sideWidth, 0.0f), GetNode(),
                                                                   sideLayerMask, DefaultSideLookAhead);
    }
}

void Character::ShowAllColliders() {
    std::vector<engine::Collider2D*> colliders;
    GetNode()->GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) {
        collider->SetEnabled(true);
        engine::Node* node = collider->GetNode();
        if (node->CompareTag("Head_NoUse")) node->SetTag("Head");
        if (node->CompareTag("Body_NoUse")) node->SetTag("Body");
    }
}

void Character::SetCollidersEnabled(bool enabled) {
    // Reused from unit to unit; enabling a collider calls back into no unit.
    static std::vector<engine::Collider2D*> colliders;
    colliders.clear();
    GetNode()->GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) collider->SetEnabled(enabled);
}

void Character::PlaceSearchPoints(const glm::vec3& front, const glm::vec3& back) {
    FrontPosition = front;
    BackPosition = back;
    // The search index is told only the x coordinates. Writing FrontPosition or BackPosition
    // directly would leave it working with old ones.
    TargetIndex::Moved(searchSlot, front.x, back.x);
}

void Character::Reset() {
    SetState(CharacterState::IDLE_FREE);
    velocity_ = glm::vec2(0.0f);
    // Searches the tree rather than using hurtBox_, which is empty until Initialize has run.
    if (CharacterHurtBox* box = GetNode()->GetComponentInChildren<CharacterHurtBox>(true))
        if (auto* collider = box->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

void Character::Update() {
    if (initialized) DoUpdate();
}

void Character::OnDestroy() { ChangeAnimationState.Clear(); }

void Character::DoUpdate() {
    // Saved before anything in this frame can change the velocity, so PreviousVelocity is the
    // value the last frame ended with.
    previousVelocity_ = velocity_;
    if (engine::Node* node = AimPointTransform.Get()) AimPoint = node->Position();
    {
        const engine::Node* front = frontPoint.Get();
        const engine::Node* back = backPoint.Get();
        // If one of the two points is gone, its last known position is passed again, so the other
        // still gets updated.
        if (front || back)
            PlaceSearchPoints(front ? front->Position() : FrontPosition, back ? back->Position() : BackPosition);
    }
    if (characterCanFall) DoFeetCollisions();
    if (detectSideCollisions) ApplySideCollisions();
    // Zeroed each frame before the movement acts, so a movement that sets no speed reads as
    // standing still.
    CurrentSpeed = 0.0f;
    const Battlefield* field = Battlefield::Current();
    Movement* active = activeMovement.Get();
    // Once the game is over the movement no longer acts, but the animation state, a push under way
    // and recycling are still handled.
    if (active && !(field && field->GameOver())) active->DoMove();
    // Read again instead of reusing `active`, because DoMove may have switched to another
    // movement, whose state is the one to show.
    if (Movement* current = activeMovement.Get()) SetAnimationState(current->AnimationState());
    if (pushDistance > 0.0f) DoPush();
    // Kept last, so that no later step of the frame works on a unit that is already back in the
    // pool.
    if (State() == CharacterState::Recycle) ResourceManager::Instance().ReturnObjectToPool(GetNode());
}

// Stats ----------------------------------------------------------------------------

void Character::CalculateProperties(const TarnGame::CharacterData& record) {
    SetAttackValue(record.LevelAttack());
    SetDefenceValue(record.LevelDefence());
    SetMaxBlood(record.LevelHp());
    AIID = record.AIBehaviorId;
}

// Takes the variant's numbers as they are, with no level applied, and also sets the loot and
// energy that a plain record does not supply.
void Character::CalculateProperties(const TarnGame::NPCData& variant) {
    SetAttackValue(variant.attack);
    SetDefenceValue(variant.defence);
    SetMaxBlood(variant.hp);
    AIID = variant.aiId;
    DropPackId = variant.dropPackageId;
    DropPackChance = variant.dropChance;
    MpProvide = variant.mpProvide;
}

TarnGame::CharacterData& Character::NPCData2CharacterData(TarnGame::CharacterData& record,
                                                          const TarnGame::NPCData* variant) {
    if (!variant) return record;
    // The record is changed in place, so everyone sharing it sees the new stats. Pass a record of
    // the unit's own if others must keep theirs.
    record.attack = variant->attack;
    record.defence = variant->defence;
    record.hp = variant->hp;
    record.AIBehaviorId = variant->aiId;
    DropPackId = variant->dropPackageId;
    DropPackChance = variant->dropChance;
    MpProvide = variant->mpProvide;
    return record;
}

// Movement switches ----------------------------------------------------------------

template <class M, class Hand>
bool Character::Switch(M* next, Hand handOver) {
    // A unit without this movement keeps its current one and the call still reports success; false
    // means only that a dead unit was refused.
    if (!next) return true;
    // The dead stay down: a late timer or event must not make a corpse walk.
    if (IsDead && static_cast<Movement*>(next) != static_cast<Movement*>(deathMovement.Get())) return false;
    previousMovement = activeMovement;
    // The new movement is already active and has its parameters when the old one is told it lost
    // control, so CurrentMovement gives the new one inside LosingControl. Switching to the
    // movement already active runs both hooks on it.
    activeMovement = next;
    handOver(*next);
    if (Movement* previous = previousMovement.Get()) previous->LosingControl();
    next->GainingControl();
    return true;
}

bool Character::SwitchToIdleMovement(std::int32_t idleType) {
    return Switch(idleMovement.Get(), [idleType](IdleMovement& m) { m.idleType = idleType; });
}

bool Character::SwitchToGroundMovement() {
    return Switch(groundMovement.Get(), [this](GroundMovement& m) {
        // Speeds are taken from the record at the moment of the switch, so a later change to the
        // record does not reach `m.speed` until the next switch.
        m.speed = characterData_->speed_forward;
        m.speed_warning = characterData_->speed_warning;
    });
}

bool Character::SwitchToAttackMovement(bool attackBase, Character* target, std::int32_t attackIndex) {
    return Switch(attacks.Get(), [&](AttackMovement& m) {
        m.target = target;
        m.CurrentAttack = attackIndex;
        // This is the target's AimPoint as its own last update left it. Without a target the
        // position from the previous attack stays.
        if (target) m.targetPosition = target->AimPoint;
        m.attackBase = attackBase;
    });
}

bool Character::SwitchToDodgeMovement(float dodgeDistance) {
    return Switch(dodgeMovement.Get(), [dodgeDistance](DodgeMovement& m) { m.dodgeDistance = dodgeDistance; });
}

bool Character::SwitchToDamageMovement(bool forceChange, const DamageInfo& damageInfo) {
    // Returning here keeps the bridge's running sequences alive for a unit that has no damage
    // movement to replace them.
    if (!damageMovement) return true;
    if (forceChange)
        if (StrategyGameKit::AnimationBridge* bridge = animationBridge.Get()) bridge->StopAllSequences();
    return Switch(damageMovement.Get(), [&damageInfo](DamageMovement& m) { m.damageinfo = damageInfo; });
}

bool Character::SwitchToDeathMovement(const DamageInfo& damageInfo, bool wujin) {
    // Set before the switch, and even when there is no death movement, so the unit counts as dead
    // either way. The guard in Switch still lets the death movement through.
    IsDead = true;
    return Switch(deathMovement.Get(), [&](DeathMovement& m) {
        m.wujin = wujin;
        m.damageInfo = damageInfo;
    });
}

void Character::ReturnIdle(engine::Object*, const TarnEventArgs&) {
    if (activeMovement && activeMovement == deathMovement.Get()) return;
    SwitchToIdleMovement(0);
}

void Character::Heal(float amount) {
    if (IsDead || amount <= 0.0f) return;
    // With 90 of 100 blood, healing 30 ends at 100. SetBlood itself does not limit the value, so
    // the cap has to be applied here.
    SetBlood(std::min(blood + amount, MaxBlood()));
}

void Character::BlastUp() { IsBeingBlastUp = true; }

void Character::SwitchDirection() {
    // A unit that is hurt, dead or not yet set up keeps its facing, and no event is raised.
    if (State() == CharacterState::DAMAGED || State() == CharacterState::DEAD || movements.empty()) return;
    if (switchCollidersOnDirectionChange) SwitchColliders();
    for (const engine::Ref<Movement>& movement : movements)
        if (Movement* m = movement.Get()) m->SwitchDirection();
    // Raised last, so listeners find the colliders and movements already turned.
    OnSwitchDirection();
}

void Character::OnSwitchDirection() { SwitchFaceDireciton.Invoke(this); }

// Combat support -------------------------------------------------------------------

void Character::RunCD(const AttackData* without) {
    AttackMovement* attack = attacks.Get();
    if (!attack) return;
    const float delta = engine::Time::DeltaTime();
    // Attacks are told apart by the address of their record. The last step may pass zero: 0.01 s
    // left with a 0.016 s frame ends at -0.006 and then stays there, so a finished cool-down is
    // zero or less.
    for (RuntimeAttackData& runtime : attack->attacksDataList)
        if (runtime.attackData.get() != without && runtime.currentCD > 0.0f) runtime.currentCD -= delta;
}

bool Character::ContainsBuff(BuffType buffType) const {
    for (const engine::Ref<Buff>& ref : buffList)
        if (const Buff* buff = ref.Get(); buff && buff->Kind() == buffType) return true;
    return false;
}

// Properties -------------------------------------------------------------------------

void Character::SetAnimationState(StrategyGameKit::AnimationState value) {
    if (value == animationState) return;
    // Listeners are called before the field is written: during the event AnimationState() still
    // returns the old state, and the new one is in the arguments.
    OnChangeAnimationState(value, animationState);
    animationState = value;
}

void Character::ShowAnimationStateAgain(StrategyGameKit::AnimationState state) {
    // Goes round the equality check in SetAnimationState, so listeners get an event whose new and
    // previous states are the same.
    if (state == animationState) OnChangeAnimationState(state, state);
}

void Character::OnChangeAnimationState(StrategyGameKit::AnimationState state,
                                       StrategyGameKit::AnimationState previousState) {
    if (ChangeAnimationState.Empty()) return;
    // One argument object is reused for each event, so a listener that needs the values later must
    // copy them.
    animationEventArgs.UpdateAnimationEventArgs(state, previousState);
    ChangeAnimationState.Invoke(this, animationEventArgs);
}

void Character::SetBlood(float value) {
    blood = value;
    if (HealthBar* panel = bloodPanel.Get()) panel->ChangeBlood(blood, MaxBlood());
}

Movement* Character::CurrentMovement() const { return activeMovement.Get(); }

engine::Node* Character::CurrentTargetTransform() const {
    Character* target = currentTarget.Get();
    return target ? target->GetNode() : nullptr;
}

void Character::SetAnimationBridge(StrategyGameKit::AnimationBridge* bridge) { animationBridge = bridge; }

}  // namespace TarnGame::StrategyGameKit
