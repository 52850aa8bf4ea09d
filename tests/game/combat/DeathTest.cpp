/*
 * Each test lowers its victim's blood to 1 and lands a box of record 30001 on its body, so a real
 * hit starts the death. The lists HitTest fills (posted, effects, tones) then tell what was
 * announced and played, and stepping the clock tells when the unit is put away. The archetype
 * decides the kind of death: 200 bursts into particles, 205 plays an animation, 206 goes limp as a
 * ragdoll.
 */
#include "HitFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/DeathEffects.h"
#include "game/combat/HitMovements.h"
#include "skeleton/SkeletonRagdoll2D.h"

namespace combattest {
namespace {

using DeathTest = HitTest;
using TarnGame::TarnEventType;

TEST_F(DeathTest, ParticleDeathAnnouncesOnceTintsByTeamAndDestroysAfter3s) {
    engine::Node* effect = engine::Node::Create("DeathEffect");
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    effect->AddComponent<DeathPartcileSelector>();
    // The fixture's playEffect hook returns this node, so it must be set before the blow for the
    // death to tint the particles read below.
    effectNode = effect;

    Character* killer = Foe("201", {3, -2, 0});
    Character* victim = Spawn("200", TeamType::Player, {0, -2, 0});  // DeathAction 7, tone "death_man"
    engine.StepFrames(5);
    // The Ref turns false once the node is destroyed, which a raw pointer could not show.
    engine::Ref<engine::Node> root(victim->GetNode());
    victim->SetBlood(1.0f);
    HitAt("30001", killer, BodyOf(victim));
    ASSERT_TRUE(victim->IsDead);
    EXPECT_EQ(Posted(TarnEventType::CHARACTER_DEAD, victim), 1);
    EXPECT_EQ(EffectsOf(7), 1);
    EXPECT_EQ(particles->startColor, glm::vec4(0, 0, 0, 1)) << "a player unit's death is black";
    EXPECT_EQ(std::count(tones.begin(), tones.end(), "death_man"), 1);
    EXPECT_TRUE(root->Find("Model/BodyBox")->CompareTag("Body_NoUse"));
    EXPECT_EQ(victim->Death()->AnimationState(), AnimationState::DEATH);

    victim->SwitchToDeathMovement(DamageInfo(), false);
    EXPECT_EQ(Posted(TarnEventType::CHARACTER_DEAD, victim), 1) << "a death is processed once";
    // 2.9 s and then 3.1 s after the death bracket the 3 s limit from both sides.
    Seconds(2.9f);
    EXPECT_TRUE(root);
    Seconds(0.2f);
    EXPECT_FALSE(root) << "destroyed 3 s after the death";

    effect->GetComponent<DeathPartcileSelector>()->SetTeamType(TeamType::Opponent);
    EXPECT_EQ(particles->startColor, glm::vec4(1, 1, 1, 1));
}

TEST_F(DeathTest, AnimationDeathRecyclesTwoSecondsAfterTheDeadEvent) {
    Character* killer = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* victim = Foe("205", {3, -2, 0});
    engine.StepFrames(5);
    victim->SetBlood(1.0f);
    HitAt("30001", killer, BodyOf(victim));
    ASSERT_TRUE(victim->IsDead);
    EXPECT_TRUE(victim->Death()->dead);
    std::vector<engine::Collider2D*> colliders;
    victim->GetNode()->GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) EXPECT_FALSE(collider->Enabled());
    // 0.5 s plus 2 s makes 2.5 s, so the checks at 2.4 s and 2.6 s stand on either side of it.
    Seconds(2.4f);  // the "dead" event comes 0.5 s into the death animation
    EXPECT_NE(victim->State(), CharacterState::Recycle);
    Seconds(0.2f);
    EXPECT_EQ(victim->State(), CharacterState::Recycle);
    EXPECT_EQ(EffectsOf(0), 0) << "no death particle";
}

TEST_F(DeathTest, RagdollDeathThrowsTheSkeleton) {
    Character* killer = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* victim = Foe("206", {3, -2, 0});
    engine.StepFrames(5);
    victim->SetBlood(1.0f);
    HitAt("30001", killer, BodyOf(victim));
    ASSERT_TRUE(victim->IsDead);
    auto* ragdoll = victim->GetNode()->GetComponentInChildren<skeleton::SkeletonRagdoll2D>(true);
    EXPECT_TRUE(ragdoll->IsActive());
    // The particle death reports DEATH here; with a ragdoll the state stays IDLE0.
    EXPECT_EQ(victim->Death()->AnimationState(), AnimationState::IDLE0);
    EXPECT_EQ(Posted(TarnEventType::CHARACTER_DEAD, victim), 1);
}

TEST_F(DeathTest, EndlessOpponentsMayDropAndCountAsKills) {
    StrategyGameData::Instance->currentGameMode = TarnGame::GameMode::Endless;
    int drops = 0, kills = 0;
    // Both hooks are static and capture locals of this test by reference, so they have to be
    // cleared before it returns.
    DeathMovement::hooks.createDropPackage = [&](Character&) { ++drops; };
    DeathMovement::hooks.countEndlessKill = [&] { ++kills; };
    Character* killer = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* always = Foe("201", {3, -2, 0});                                       // drop chance 1
    // Spawned directly because Foe would pick variant 20001.
    Character* never = Spawn("200", TeamType::Opponent, {5, -2, 0}, Variant("20002"));  // drop chance 0
    engine.StepFrames(5);
    for (Character* foe : {always, never}) {
        foe->SetBlood(1.0f);
        HitAt("30001", killer, BodyOf(foe));
    }
    DeathMovement::hooks = {};
    // Chances of 1 and 0 leave nothing to luck: one drop from two kills.
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(kills, 2);
}

}  // namespace
}  // namespace combattest
