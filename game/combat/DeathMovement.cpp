/*
 * Carries a unit through its death from the moment the death movement gains control.
 * GainingControl announces the death, hides the bar and shadow, gives endless mode rewards, plays
 * tone and style, clears buffs, retires the hit tags and then asks for the animation state again.
 * The dead flag makes a second gain of control do nothing until Init resets it. Of the three
 * styles, the particle one starts the GoDie sequence that destroys the node after a wait. The
 * hooks are optional and are tested before each call.
 */
#include "game/combat/DeathMovement.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/RefRemap.h"
#include "game/combat/Buff.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/Character.h"
#include "game/combat/CombatEffects.h"
#include "game/combat/DeathEffects.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TemplateNames.h"
#include "game/framework/ExtensionMethods.h"
#include "game/framework/TarnEventManager.h"
#include "skeleton/SkeletonRagdoll2D.h"

namespace TarnGame::StrategyGameKit {

Movement* DeathMovement::Init(Character* owner) {
    Movement::Init(owner);
    bloodBar = GetNode()->Find(TemplateNames::kBloodBar);
    bloodText = GetNode()->Find("Canvas/BloodText");
    dead = false;
    apply = false;
    startDeadCountTime = false;
    waitTime = 0.0f;
    return this;
}

// A ragdoll is moved by physics, so it shows IDLE0 instead of a death clip. Without an owner or
// record the result is DEATH, which matches the particle style PlayDeathStyle falls back to.
StrategyGameKit::AnimationState DeathMovement::AnimationState() const {
    const Character* owner = character.Get();
    const TarnGame::CharacterData* record = owner ? owner->CharacterData() : nullptr;
    return record && record->deathType == DeathType::RagDoll ? StrategyGameKit::AnimationState::IDLE0
                                                             : StrategyGameKit::AnimationState::DEATH;
}

void DeathMovement::GainingControl() {
    Character* owner = character.Get();
    if (dead || !owner) return;
    const DeathEventArgs args(owner->TeamType());
    TarnEventManager::Instance().PostNotification(TarnEventType::CHARACTER_DEAD, owner, args);

    if (engine::Node* bar = bloodBar.Get()) bar->SetActive(false);
    if (engine::SpriteRenderer* shadow = owner->shadow.Get()) shadow->SetEnabled(false);
    if (StrategyGameData::Instance && StrategyGameData::Instance->currentGameMode == GameMode::Endless &&
        owner->TeamType() == TeamType::Opponent)
        EndlessRewards(*owner);
    PlayDeathTone(*owner);
    PlayDeathStyle(*owner);
    // Before the hit tags are retired: a pass-through gives its colliders back
    // their tag when it ends.
    owner->ClearBuffs();
    RetireHitTags();
    dead = true;

    if (owner->isLeaderPlayer && hooks.heroDied) hooks.heroDied(*owner);
    // Shown even when the state is the one already shown: else the unit would
    // stand for ever and never be put away.
    owner->ShowAnimationStateAgain(AnimationState());
}

// The drop and the kill count are independent. A dropChance of 0.25 gives a drop on roughly one
// death in four, and 0 gives none because the roll is at least 0 and the comparison is strict.
// Bases and leaders are left out of the kill count but not out of the drop roll.
void DeathMovement::EndlessRewards(Character& owner) {
    if (owner.NPCData && engine::Random::Range(0.0f, 1.0f) < owner.NPCData->dropChance && hooks.createDropPackage)
        hooks.createDropPackage(owner);
    if (!owner.isBase && !owner.isLeaderPlayer && hooks.countEndlessKill) hooks.countEndlessKill();
}

void DeathMovement::PlayDeathTone(const Character& owner) {
    const TarnGame::CharacterData* record = owner.CharacterData();
    if (!record || record->deathTone.empty()) return;
    if (owner.TeamType() == TeamType::Player || owner.isBase || !owner.NPCData) {
        CombatEffects::PlayTone(record->deathTone);
        return;
    }
    // An opponent sounds like its archetype.
    const TarnGame::CharacterData* archetype =
        StrategyGameData::Instance->characterDataConfig.Find(owner.NPCData->characterId);
    CombatEffects::PlayTone(archetype ? archetype->deathTone : record->deathTone);
}

void DeathMovement::PlayDeathStyle(Character& owner) {
    const TarnGame::CharacterData* record = owner.CharacterData();
    // A unit without a record still dies visibly: it takes the particle style, with effect action
    // 0.
    const DeathType style = record ? record->deathType : DeathType::ParticleAndAnimation;
    switch (style) {
        case DeathType::RagDoll: FallAsRagdoll(); break;
        case DeathType::PureAnimation:
            dead = true;
            DisableColliderBox();
            StopAllSequences();
            break;
        case DeathType::ParticleAndAnimation: {
            engine::Node* effect =
                CombatEffects::PlayEffect(record ? record->DeathAction : 0, owner.AimPoint, nullptr, Direction::Right);
            if (effect)
                if (auto* selector = effect->GetComponent<DeathPartcileSelector>()) selector->SetTeamType(owner.TeamType());
            // A base goes after 0.01 seconds, almost at once; other units stay for 3 seconds so
            // that the death animation has time to show.
            StartSequence(GoDie(owner.isBase ? 0.01f : 3.0f));
            break;
        }
    }
}

void DeathMovement::FallAsRagdoll() {
    auto* ragdoll = GetNode()->GetComponentInChildren<skeleton::SkeletonRagdoll2D>(true);
    // Apply has to succeed before a force is added. On failure the error is logged and the rest of
    // the death still runs in GainingControl.
    if (!ragdoll || !ragdoll->Apply()) {
        engine::Log::Error("unit template \"" + GetNode()->Name() + "\" dies as a ragdoll but has no skeleton ragdoll");
        return;
    }
    // Up and to the left whatever the facing: (-1, 1) times 40000 gives (-40000, 40000).
    const glm::vec2 force = glm::vec2(-1.0f, 1.0f) * kRagdollForce;
    engine::Node* bone = ExtensionMethods::FindDeepChild(GetNode(), "bone");
    if (auto* body = bone ? bone->GetComponent<engine::Rigidbody2D>() : nullptr)
        body->AddForce(force);
    else
        ragdoll->AddForce("bone", force);
}

void DeathMovement::RetireHitTags() {
    // Reused from death to death; nothing below comes back here.
    static std::vector<engine::Collider2D*> colliders;
    // The static vector still holds the previous death's pointers, so they are dropped first.
    colliders.clear();
    GetNode()->GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) {
        engine::Node* node = collider->GetNode();
        // A node with two colliders comes up twice; the second time its tag is already renamed and
        // neither test matches.
        if (node->CompareTag("Head")) node->SetTag("Head_NoUse");
        if (node->CompareTag("Body")) node->SetTag("Body_NoUse");
    }
}

void DeathMovement::DisableColliderBox() {
    std::vector<engine::Collider2D*> colliders;
    GetNode()->GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) collider->SetEnabled(false);
}

engine::Sequence DeathMovement::GoDie(float time) {
    co_await engine::WaitSeconds{time};
    // Looked up after the wait, since the character may have gone in the meantime.
    Character* owner = character.Get();
    if (!owner) co_return;
    if (engine::MeshRenderer* mesh = owner->MeshRenderer.Get()) mesh->SetEnabled(false);
    // Destruction takes effect at the end of the frame, together with this sequence.
    if (owner->isBase || owner->isLeaderPlayer)
        engine::Node::Destroy(owner->GetNode());
    else
        engine::Node::Destroy(GetNode());
}

void DeathMovement::RemapRefs(const engine::RefRemap& remap) {
    Movement::RemapRefs(remap);
    remap(bloodBar);
    remap(bloodText);
}

}  // namespace TarnGame::StrategyGameKit
