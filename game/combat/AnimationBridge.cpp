/*
 * Connects a character with its skeleton player in both directions. Start finds both and
 * subscribes to the character's state changes and the player's events; OnDestroy undoes this. A
 * state change picks a clip and plays it, and for attacks and death a timed sequence follows up
 * when the clip has run its length: the first has the attack judged finished, the second returns
 * the skeleton to idle. The skeleton's "dead" event leads to the Recycle state after a delay.
 */
#include "game/combat/AnimationBridge.h"

#include "engine/core/Sequence.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/combat/CharacterHurtBox.h"
#include "game/framework/TarnEventManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame::StrategyGameKit {

namespace {

struct Clip {
    const char* name;
    bool loop;
};

// The animation a state shows, for units and bases or for the hero.
Clip ClipFor(StrategyGameKit::AnimationState state, bool hero) {
    using State = StrategyGameKit::AnimationState;
    // Looping is decided here and not taken from the event's Loop flag: BACK loops in this table
    // although its flag is false. Both attack states share one clip for the hero, and NONE or an
    // unlisted value falls back to IDLE0.
    switch (state) {
        case State::IDLE0: return {hero ? "IDLE" : "IDLE0", true};
        case State::IDLE1: return {"IDLE1", true};
        case State::ATTACK0: return {hero ? "attack_bow" : "ATTACK0", false};
        case State::ATTACK1: return {hero ? "attack_bow" : "ATTACK1", false};
        case State::MOBILE0: return {hero ? "MOBILE" : "MOBILE0", true};
        case State::MOBILE1: return {"MOBILE1", true};
        case State::BACK: return {"BACK", true};
        case State::HIT: return {"HIT", false};
        case State::DEATH: return {"DIE", false};
        case State::PREPARE: return {"attack_prepare_bow", false};
        default: return {"IDLE0", true};
    }
}

engine::Sequence FinishAttackAfter(engine::Ref<Character> character, float seconds) {
    co_await engine::WaitSeconds{seconds};
    Character* owner = character.Get();
    // A unit that died during its attack must not be judged, since the judgement would switch it
    // to another movement.
    if (!owner || owner->IsDead) co_return;
    if (AttackMovement* attacks = owner->Attacks()) attacks->FinishAttackJudge();
}

engine::Sequence IdleAfterDeath(AnimationBridge* bridge, float seconds, bool hero) {
    co_await engine::WaitSeconds{seconds};
    // The player is fetched after the wait, so one that has gone meanwhile is skipped.
    if (skeleton::SkeletonAnimation* player = bridge->SkeletonAnimation()) {
        player->SetLoop(true);
        player->SetAnimationName(hero ? "IDLE" : "IDLE0");
    }
}

}  // namespace

// The listener ids are left at 0 and the character is left empty. A copy destroyed before its
// Start therefore has no subscription to remove.
AnimationBridge::AnimationBridge(const AnimationBridge& other)
    : engine::ComponentT<AnimationBridge>(other), skeletonAnimation(other.skeletonAnimation) {}

void AnimationBridge::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(skeletonAnimation, fields, "skeletonAnimation");
}

void AnimationBridge::RemapRefs(const engine::RefRemap& remap) {
    remap(skeletonAnimation);
    remap(character);
    remap(hurtBox);
}

void AnimationBridge::Start() {
    character = GetComponent<Character>();
    // The bridge may sit on a child node of the character, so the parents are searched when its
    // own node has none.
    if (!character) character = GetNode()->GetComponentInParent<Character>(true);
    hurtBox = GetComponent<CharacterHurtBox>();
    if (Character* owner = character.Get())
        stateListener_ = owner->ChangeAnimationState.Add(
            [this](engine::Object* sender, const AnimationEventArgs& args) { AnimationStateChanged(sender, args); });
    // A reference set by the template wins; the component on the same node is the fallback.
    if (!skeletonAnimation) skeletonAnimation = GetComponent<skeleton::SkeletonAnimation>();
    if (Character* owner = character.Get()) owner->SetAnimationBridge(this);
    if (skeleton::SkeletonAnimation* player = skeletonAnimation.Get()) {
        eventListener_ = player->GetAnimationState().EventFired.Add(
            [this](const skeleton::TrackEntry& entry, const skeleton::FiredEvent& e) { ActionListener(entry, e); });
        subscribedPlayer_ = player;
    }
}

void AnimationBridge::OnEnable() {
    TarnEventManager::Instance().AddListener(TarnEventType::CHARACTER_DEAD,
                                             TarnEventCallback::Of<&AnimationBridge::OnCharacterDead>(this));
}

void AnimationBridge::OnDisable() {
    TarnEventManager::Instance().RemoveListener(TarnEventType::CHARACTER_DEAD,
                                                TarnEventCallback::Of<&AnimationBridge::OnCharacterDead>(this));
}

void AnimationBridge::OnDestroy() {
    // An id of 0 means nothing was subscribed. Both ids are reset below, so a repeated call
    // removes nothing twice.
    if (Character* owner = character.Get(); owner && stateListener_) owner->ChangeAnimationState.Remove(stateListener_);
    if (skeleton::SkeletonAnimation* player = subscribedPlayer_.Get(); player && eventListener_)
        player->GetAnimationState().EventFired.Remove(eventListener_);
    stateListener_ = 0;
    eventListener_ = 0;
}

void AnimationBridge::OnCharacterDead(engine::Object*, const TarnEventArgs&) {}

void AnimationBridge::ActionListener(const skeleton::TrackEntry&, const skeleton::FiredEvent& e) {
    // The two seconds run from the event inside the animation, not from the moment the character
    // died.
    if (e.Name() == "dead") Schedule("Recycle", 2.0f, [this] { Recycle(); });
}

void AnimationBridge::Recycle() {
    if (Character* owner = character.Get()) owner->SetState(CharacterState::Recycle);
}

void AnimationBridge::Play(const char* name, bool loop) {
    skeleton::SkeletonAnimation* player = skeletonAnimation.Get();
    if (!player) return;
    player->SetLoop(loop);
    player->SetAnimationName(name);
}

void AnimationBridge::AnimationStateChanged(engine::Object*, const AnimationEventArgs& args) {
    using State = StrategyGameKit::AnimationState;
    Character* owner = character.Get();
    if (!owner) return;
    // For a dead character whatever state arrives shows DIE, so a late walking or attack report
    // cannot replace it. The return also keeps such a report from starting a follow-up sequence.
    if (owner->IsDead) {
        Play("DIE", false);
        return;
    }
    const Clip clip = ClipFor(args.State, owner->isLeaderPlayer);
    Play(clip.name, clip.loop);
    skeleton::SkeletonAnimation* player = skeletonAnimation.Get();
    if (!player) return;
    // The duration is read after Play, so the wait matches the clip just started and not the one
    // before it.
    if (args.State == State::ATTACK0 || args.State == State::ATTACK1)
        StartSequence(FinishAttackAfter(character, player->CurrentDuration()));
    else if (args.State == State::DEATH)
        StartSequence(IdleAfterDeath(this, player->CurrentDuration(), owner->isLeaderPlayer));
}

}  // namespace TarnGame::StrategyGameKit
