/*
 * Runs a character's attacks from choice to cool-down. Init builds the list of attacks from the
 * character's record, and CurrentAttack is an index into it. On gaining control the character
 * turns its waist to the target and starts sequences that launch damage boxes or projectiles
 * segment by segment, while the matching animation is shown. When that clip has played out, the
 * animation bridge calls FinishAttackJudge, which restarts the cool-down and sends the character
 * into a dodge or back to idle. Init must have run before control is gained, because the AI record
 * is read without a check.
 */
#include "game/combat/AttackMovement.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Character.h"
#include "game/combat/CombatEffects.h"
#include "game/combat/DamageBox.h"
#include "game/combat/Projectile.h"
#include "game/combat/WaistRotator.h"
#include "game/data/DataEnums.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame::StrategyGameKit {

namespace {

const AttackDataConfig& Tables() { return StrategyGameData::Instance->attackDataConfig; }

template <class T>
std::shared_ptr<T> Shared(const Dictionary<T>& dictionary, const char* holder, const std::string& id) {
    auto it = dictionary.find(id);
    // A missing record is an error in the content and stops here with the id, so callers can use
    // the result without a null test.
    if (it == dictionary.end())
        throw engine::ContentError(std::string(holder) + ": no record with the id \"" + id + "\"");
    return it->second;
}

// The class bit of a character for attack selection; 0 for Magic and unknown kinds.
std::int32_t ClassBit(CharacterType type) {
    // A Base shares the bit of ground units and not that of buildings, so attacks meant for ground
    // units can choose it.
    switch (type) {
        case CharacterType::Sky: return static_cast<std::int32_t>(AttackTargetType::ToSky);
        case CharacterType::Building: return static_cast<std::int32_t>(AttackTargetType::ToBuilding);
        case CharacterType::Ground:
        case CharacterType::Base: return static_cast<std::int32_t>(AttackTargetType::ToGround);
        default: return 0;
    }
}

}  // namespace

// Cuts at each bar and keeps empty parts: "a|b" gives "a" and "b", while "a||b" gives three parts
// with an empty one in the middle. A script without a bar comes back as a single part.
std::vector<std::string> SplitSegments(const std::string& script) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = script.find('|', start);
        parts.push_back(script.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

// Splits a script once and keeps the result for the rest of the run. Map entries do not move when
// others are added, so the returned reference stays valid.
const Segments& SharedSegments(const std::string& script) {
    static std::map<std::string, Segments, std::less<>> split;
    auto it = split.find(script);
    if (it == split.end())
        it = split.emplace(script, std::make_shared<const std::vector<std::string>>(SplitSegments(script))).first;
    return it->second;
}

Movement* AttackMovement::Init(Character* owner) {
    Movement::Init(owner);
    AttackCount = 0;
    characterData = owner->CharacterDataShared();
    // "-1" stands for no AI behaviour. The empty record has zero trigger times, so
    // FinishAttackJudge does not roll for a dodge.
    if (characterData->AIBehaviorId == "-1") {
        aiData = std::make_shared<AIData>();
        aiData->triggerTimes = 0;
    } else {
        aiData = Shared(StrategyGameData::Instance->aiConfig.aiDictionary, AIConfig::kName, owner->AIID);
    }
    engine::Node* skeletonNode = owner->Skeleton.Get();
    waistRotator = skeletonNode ? skeletonNode->GetComponent<WaistRotator>() : nullptr;
    if (WaistRotator* waist = waistRotator.Get()) waist->Init(owner);
    previousTarget = nullptr;
    triggerTimeRemain = aiData->triggerTimes;
    attacksDataList.clear();
    attackDataList_CDover.clear();
    std::array<const std::string*, 2> ids{&characterData->attackId_1, &characterData->attackId_2};
    // "-1" as the second id means the character has one attack.
    const std::size_t count = characterData->attackId_2 == "-1" ? 1 : 2;
    for (std::size_t i = 0; i < count; ++i) {
        auto it = Tables().attackDataDictionary.find(*ids[i]);
        // Unlike the lookups through Shared, an unknown attack id is passed over without an error.
        if (it == Tables().attackDataDictionary.end()) continue;
        const std::shared_ptr<AttackData>& record = it->second;
        // A passive attack fires once during set-up and stays out of the list, so it cannot be
        // chosen later. It also shifts the indices: if the first attack is passive, the second one
        // gets index 0.
        if (record->attackType == AttackType::PassiveAttack) {
            DoAttack(*record);
            continue;
        }
        // With startActive the attack begins at CDMax, the value FinishAttackJudge sets after an
        // attack; otherwise it begins at 0.
        attacksDataList.emplace_back(record, record->startActive ? record->CDMax : 0.0f);
    }
    return this;
}

// Leaves the character and AI records empty, so Init has to follow before the movement is used
// again.
void AttackMovement::Clear() {
    targetPosition = glm::vec3(0.0f);
    waistRotator = nullptr;
    attacksDataList.clear();
    attackDataList_CDover.clear();
    AttackCount = 0;
    CurrentAttack = 0;
    characterData.reset();
    aiData.reset();
    triggerTimeRemain = 0;
    target = nullptr;
    previousTarget = nullptr;
    attackBase = false;
    // Not set up again here: the character's set-up initialises every movement
    // right after clearing it, and a second set-up would fire a passive attack twice.
}

void AttackMovement::OnEnable() {
    HearResult<&AttackMovement::ReturnIdle>(this, true);
}

void AttackMovement::OnDisable() {
    HearResult<&AttackMovement::ReturnIdle>(this, false);
}

void AttackMovement::ReturnIdle(engine::Object*, const TarnEventArgs&) {
    if (character) character->SwitchToIdleMovement(0);
}

void AttackMovement::GainingControl() {
    Character* owner = character.Get();
    Character* aimed = target.Get();
    // A target that has just been born is not attacked: control goes to the ground movement before
    // the state changes or anything is launched.
    if (aimed && aimed->JustBorn) {
        engine::Log::Debug("瞄准的人复活了2");
        owner->SwitchToGroundMovement();
        return;
    }
    owner->SetState(CharacterState::ATTACK);
    // The dodge allowance is refilled when the target changes. Repeated attacks on the same target
    // use it up.
    if (target != previousTarget) {
        triggerTimeRemain = aiData->triggerTimes;
        previousTarget = target;
    }
    // Without a target character the waist turns to the plain position stored in targetPosition.
    if (WaistRotator* waist = waistRotator.Get()) waist->FaceTarget(aimed ? aimed->AimPoint : targetPosition);
    Attack();
    // Shown even when an attack of the same animation was just shown: else this
    // one would never be judged finished.
    if (owner->ActiveMovement() == this) owner->ShowAnimationStateAgain(AnimationState());
}

bool AttackMovement::DoMove() {
    Character* owner = character.Get();
    owner->RunCD(CurrentAttackData());
    if (Character* aimed = target.Get()) {
        // At equal x the test is false, so the character counts as standing to the right and turns
        // left.
        const bool leftOfTarget = owner->GetNode()->Position().x < aimed->GetNode()->Position().x;
        if (leftOfTarget && owner->CurrentHorizontalDirection == Direction::Left)
            owner->SwitchHorizontalDirection(Direction::Right);
        else if (!leftOfTarget && owner->CurrentHorizontalDirection == Direction::Right)
            owner->SwitchHorizontalDirection(Direction::Left);
    }
    return true;
}

StrategyGameKit::AnimationState AttackMovement::AnimationState() const {
    // A character has at most two attacks, so indices above 1 are refused along with those beyond
    // the list.
    if (CurrentAttack < 0 || CurrentAttack > 1 || CurrentAttack >= static_cast<std::int32_t>(attacksDataList.size()))
        return StrategyGameKit::AnimationState::IDLE0;
    return static_cast<StrategyGameKit::AnimationState>(attacksDataList[CurrentAttack].attackData->animation);
}

const AttackData* AttackMovement::CurrentAttackData() const {
    if (CurrentAttack < 0 || CurrentAttack >= static_cast<std::int32_t>(attacksDataList.size())) return nullptr;
    return attacksDataList[CurrentAttack].attackData.get();
}

void AttackMovement::Attack() {
    // Drops segments of the previous attack that are still waiting, so they do not mix with the
    // new ones.
    StopAllSequences();
    if (const AttackData* record = CurrentAttackData()) DoAttack(*record);
}

void AttackMovement::DoAttack(const AttackData& attackData) {
    ++AttackCount;
    const Segments& segments = SharedSegments(attackData.segments);
    if (attackData.propType == PropType::DamageBox) {
        // Damage and visual effect run side by side because each segment has a separate delay for
        // either.
        StartSequence(LauchDamageBox(segments));
        StartSequence(PlayDamageBoxParticle(segments));
    } else {
        // Target and position are passed by value, so shots still waiting keep their aim when the
        // movement picks a new target.
        StartSequence(LauchProjectile(segments, target, targetPosition));
    }
}

// Takes the segment list by value: the shared pointer keeps it alive across the waits.
engine::Sequence AttackMovement::LauchDamageBox(Segments segments) {
    for (const std::string& id : *segments) {
        std::shared_ptr<DamageBoxData> record = Shared(Tables().damageBoxDataDictionary, AttackDataConfig::kName, id);
        // Delays add up along the list: 0.2 and 0.3 launch at 0.2 and 0.5 seconds. A segment
        // without delay follows in the same frame.
        if (record->delayTime > 0.0f) co_await engine::WaitSeconds{record->delayTime};
        PushForward(record->parentShift, record->parentShiftTime);
        DamageBox::CreateDamageBox(nullptr, record, character.Get());
    }
}

engine::Sequence AttackMovement::PlayDamageBoxParticle(Segments segments) {
    for (const std::string& id : *segments) {
        std::shared_ptr<DamageBoxData> record = Shared(Tables().damageBoxDataDictionary, AttackDataConfig::kName, id);
        if (record->effectDelayTime > 0.0f) co_await engine::WaitSeconds{record->effectDelayTime};
        // Position and facing are read after the wait, so the effect appears where the character
        // is now, not where the attack began.
        Character* owner = character.Get();
        CombatEffects::PlayEffect(record->effectId, owner->RightSidesPosition(), owner->GetNode(),
                                  owner->CurrentHorizontalDirection);
    }
}

engine::Sequence AttackMovement::LauchProjectile(Segments segments, engine::Ref<Character> attackTarget,
                                                 glm::vec3 aimPosition) {
    for (const std::string& id : *segments) {
        std::shared_ptr<ProjectileData> record =
            Shared(Tables().projectileDataDictionary, AttackDataConfig::kName, id);
        if (record->delayTime > 0.0f) co_await engine::WaitSeconds{record->delayTime};
        PushForward(record->parentShift, record->parentShiftTime);
        Character* owner = character.Get();
        // The launch point is taken at the moment of the shot and follows the animated bone. If
        // the target has gone meanwhile, the reference yields null and aimPosition is what
        // remains.
        Projectile::CreateProjectile(record, owner, GetBasePosition(*owner), glm::vec2(0.0f), attackTarget.Get(),
                                     aimPosition);
    }
}

// Sets a push along the facing: shift 3 in 0.5 seconds gives a speed of 6 to the right or -6 to
// the left. A shift of zero or less leaves a running push alone; a positive one needs a time above
// zero.
void AttackMovement::PushForward(float shift, float time) {
    if (shift <= 0.0f) return;
    Character* owner = character.Get();
    owner->pushDistance = shift;
    if (owner->CurrentHorizontalDirection == Direction::Right) owner->pushSpeed = shift / time;
    if (owner->CurrentHorizontalDirection == Direction::Left) owner->pushSpeed = -shift / time;
}

// The hero is dressed in several skeletons (legs, body, cloak, bow); the launch
// bone is on one of them, not necessarily the first.
skeleton::SkeletonAnimation* AttackMovement::SkeletonWithBone(const Character& character, std::string_view bone) {
    // The body is tried first, which saves the search through the children when it has the bone.
    skeleton::SkeletonAnimation* body = character.bodySkeleton.Get();
    if (body && body->FindBone(bone)) return body;
    if (!character.GetNode()) return nullptr;
    // The vector is kept between calls to reuse its memory, so it has to be emptied before the
    // search.
    static thread_local std::vector<skeleton::SkeletonAnimation*> found;
    found.clear();
    character.GetNode()->GetComponentsInChildren(found, true);
    for (skeleton::SkeletonAnimation* player : found)
        if (player->FindBone(bone)) return player;
    return nullptr;
}

// Falls back to the character's own position when it has no attack movement, no launch bone is
// named or no skeleton has that bone.
glm::vec3 AttackMovement::GetBasePosition(const Character& character) {
    const AttackMovement* attacks = character.Attacks();
    if (attacks && !attacks->launchBone.empty())
        if (skeleton::SkeletonAnimation* player = SkeletonWithBone(character, attacks->launchBone))
            return player->BoneWorldPosition(attacks->launchBone);
    return character.GetNode()->Position();
}

// Closes an attack and decides what follows; returns true when a dodge was started and false when
// the character goes idle.
bool AttackMovement::FinishAttackJudge() {
    Character* owner = character.Get();
    if (WaistRotator* waist = waistRotator.Get()) waist->ReturnInitRotation();
    const Battlefield* field = Battlefield::Current();
    // After the end of the battle neither the cool-down nor the dodge matters, so both are
    // skipped.
    if (field && field->GameOver()) {
        owner->SwitchToIdleMovement(0);
        return false;
    }
    // There is no return here, so the hero's cool-down below is restarted as well.
    if (owner->isLeaderPlayer) owner->SwitchToIdleMovement(0);
    // With only the bases left on a side there is nobody to turn to: face the base.
    const Team* players = field ? field->PlayerTeam() : nullptr;
    const Team* opponents = field ? field->OpponentTeam() : nullptr;
    if (players && opponents && (players->size() <= 1 || opponents->size() <= 1))
        owner->SwitchHorizontalDirection(Direction::FaceOpponentBase);
    // The cool-down counts from the end of the attack, not from its launch.
    if (CurrentAttack >= 0 && CurrentAttack < static_cast<std::int32_t>(attacksDataList.size()))
        attacksDataList[CurrentAttack].currentCD = attacksDataList[CurrentAttack].attackData->CDMax;
    if (triggerTimeRemain > 0) {
        const int roll = engine::Random::Range(0, 100);
        // The try is spent whether or not the roll succeeds. With a triggerChance of 30, rolls 0
        // to 29 lead to a dodge.
        --triggerTimeRemain;
        if (aiData->triggerChance > static_cast<float>(roll)) {
            const float distance = engine::Random::Range(aiData->dodgeDistance_min, aiData->dodgeDistance_max);
            owner->SwitchToDodgeMovement(distance);
            return true;
        }
    }
    owner->SwitchToIdleMovement(0);
    return false;
}

void AttackMovement::ResetDodgeTriggerTimes() { triggerTimeRemain = aiData->triggerTimes; }

// Reports the choice through attackIndex, or -1 if nothing is ready. CurrentAttack is not touched,
// so the caller has to store the index itself.
bool AttackMovement::hasCDoverAttack(std::int32_t attackTargetType, std::int32_t& attackIndex) {
    // A ready skill goes first; otherwise one of the ready attacks at random. Counted
    // in place, since a unit asks this every decision.
    auto ready = [&](const RuntimeAttackData& runtime) {
        return (runtime.attackData->targetType & attackTargetType) != 0 && runtime.Ready();
    };
    int readyCount = 0;
    for (std::size_t i = 0; i < attacksDataList.size(); ++i) {
        if (!ready(attacksDataList[i])) continue;
        // The first ready skill in list order ends the search, whatever was counted before it.
        if (attacksDataList[i].attackData->attackType == AttackType::Skill) {
            attackIndex = static_cast<std::int32_t>(i);
            return true;
        }
        ++readyCount;
    }
    if (readyCount == 0) {
        attackIndex = -1;
        return false;
    }
    int pick = engine::Random::Range(0, readyCount);
    for (std::size_t i = 0; i < attacksDataList.size(); ++i) {
        // The counter drops for ready attacks alone, thanks to the order of the two conditions.
        // With attacks 0 and 2 ready and a pick of 1, index 0 lowers it to 0 and index 2 is taken.
        if (ready(attacksDataList[i]) && pick-- == 0) {
            attackIndex = static_cast<std::int32_t>(i);
            break;
        }
    }
    return true;
}

float AttackMovement::GetAttackDistanceByTargetType(std::int32_t attackTargetType) const {
    for (const RuntimeAttackData& runtime : attacksDataList) {
        if ((runtime.attackData->targetType & attackTargetType) == 0) continue;
        // Compared by id and not by index, because a skipped or passive first attack moves the
        // second one to index 0.
        return runtime.attackData->id == characterData->attackId_1 ? characterData->attackDistance_1
                                                                   : characterData->attackDistance_2;
    }
    // The negative distance tells the caller that no listed attack fits this kind of target.
    return -1.0f;
}

// Returns copies, so changing an entry does not affect the real cool-down. The same vector is
// refilled by the next call.
std::vector<RuntimeAttackData>& AttackMovement::GetAllCDoverAttacks() {
    attackDataList_CDover.clear();
    for (const RuntimeAttackData& runtime : attacksDataList)
        if (runtime.Ready()) attackDataList_CDover.push_back(runtime);
    return attackDataList_CDover;
}

// Gives the first ready attack in list order without looking at target types, or -1.
std::int32_t AttackMovement::GetCDoverAttackIndex() const {
    for (std::size_t i = 0; i < attacksDataList.size(); ++i)
        if (attacksDataList[i].Ready()) return static_cast<std::int32_t>(i);
    return -1;
}

bool AttackMovement::HasCDoverAttack() const { return GetCDoverAttackIndex() >= 0; }

// Measures no distance: it takes the first attack that fits the other character's class, ready or
// not. A match is also stored in CurrentAttack, while a result of -1 leaves the earlier choice in
// place.
std::int32_t AttackMovement::GetAttackIndexByMinDistanceCharacter(const Character& other) {
    const TarnGame::CharacterData* record = other.CharacterData();
    const std::int32_t bit = record ? ClassBit(record->selfType) : 0;
    if (bit == 0) return -1;
    for (std::size_t i = 0; i < attacksDataList.size(); ++i) {
        if ((attacksDataList[i].attackData->targetType & bit) == 0) continue;
        CurrentAttack = static_cast<std::int32_t>(i);
        return CurrentAttack;
    }
    return -1;
}

void AttackMovement::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    // The present name serves as the default for a template that does not give one.
    launchBone = reader.Get<std::string>(fields, "launchBone", launchBone);
}

void AttackMovement::RemapRefs(const engine::RefRemap& remap) {
    Movement::RemapRefs(remap);
    remap(target);
    remap(previousTarget);
    remap(waistRotator);
}

}  // namespace TarnGame::StrategyGameKit
