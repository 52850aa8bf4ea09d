/*
 * Follows a damage box from its cast to its effect on the victim: the damage formula, blood and
 * death, who may be hit and how often, and the push, stun and flash that come after. The tests
 * land a box on a body part with HitAt, or place one with BoxAt and let time pass, then compare
 * blood, state and the number of events posted. Units that must stay in place are put into the
 * ATTACK state, and the spawn positions keep bystanders in or out of the box on purpose.
 */
#include "HitFixture.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/CharacterHurtBox.h"
#include "game/combat/HitMovements.h"

namespace combattest {
namespace {

using DamageTest = HitTest;
using TarnGame::TarnEventType;

// Looks the part up at the moment of the call, so the hit lands where the unit stands now. The
// path must exist, as the result of Find is used unchecked.
glm::vec3 PartOf(Character* unit, const char* path) { return unit->GetNode()->Find(path)->Position(); }

TEST(DamageFormula, DefenceReducesAttackAndRoundsHalfToEven) {
    struct Case {
        double attack, defence, k, c, expected;
    };
    // The rows fit attack / (1 + k * defence) + c, rounded at the end: 10 / (1 + 0.01 * 25) is 8,
    // and 0 - 2.5 becomes -2. A negative result is not raised to zero here.
    const Case cases[] = {
        {100, 100, 0.01, 0, 50},  // half of the attack gets through
        {10, 25, 0.01, 0, 8},
        {2.5, 0, 0.01, 0, 2},  // halves go to the even integer
        {3.5, 0, 0.01, 0, 4},
        {0, 0, 0.01, -2.5, -2},
        {10, 0, 0.01, 3, 13},  // the flat term is added
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterHurtBox::BaseDamage(c.attack, c.defence, c.k, c.c), c.expected)
            << "attack " << c.attack << " defence " << c.defence << " c " << c.c;
}

TEST_F(DamageTest, HeroHeadShotsDoubleAndBodyShotsDoNot) {
    Character* hero = Spawn("200", TeamType::Player, {0, -2, 0});  // attack 10
    Character* foe = Foe("201", {3, -2, 0});  // 50 blood, no defence
    engine.StepFrames(5);
    // The doubling needs both the leader flag and a hit on the head: 50 - 20 = 30, then 10 for the
    // body leaves 20.
    hero->isLeaderPlayer = true;
    HitAt("30001", hero, PartOf(foe, "Model/Head"));
    EXPECT_EQ(foe->Blood(), 30.0f);
    EXPECT_EQ(foe->HurtBox()->hurtPosition, HurtPosition::Head);
    HitAt("30001", hero, PartOf(foe, "Model/BodyBox"));
    EXPECT_EQ(foe->Blood(), 20.0f);
    EXPECT_EQ(Posted(TarnEventType::CHANGE_BLOOD, foe), 2);

    // The same head hit without the flag costs the plain 10.
    hero->isLeaderPlayer = false;
    HitAt("30001", hero, PartOf(foe, "Model/Head"));
    EXPECT_EQ(foe->Blood(), 10.0f) << "only the hero's head shots double";
}

TEST_F(DamageTest, ALethalHitClampsBloodAtZeroAndKills) {
    Character* attacker = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* foe = Foe("201", {3, -2, 0});
    engine.StepFrames(5);
    // Less than the 10 of damage, so an unclamped result would be -5.
    foe->SetBlood(5.0f);
    HitAt("30001", attacker, PartOf(foe, "Model/BodyBox"));
    EXPECT_EQ(foe->Blood(), 0.0f);
    EXPECT_TRUE(foe->IsDead);
    EXPECT_EQ(foe->ActiveMovement(), foe->Death());
    EXPECT_EQ(Posted(TarnEventType::CHARACTER_DEAD, foe), 1);
    HitAt("30001", attacker, PartOf(foe, "Model/BodyBox"));
    // Still one: the second box must not post another blood change for a dead character.
    EXPECT_EQ(Posted(TarnEventType::CHANGE_BLOOD, foe), 1) << "the dead are not hit again";
}

TEST_F(DamageTest, GuidedHitKillsWhateverTheBlood) {
    Character* attacker = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* foe = Foe("201", {3, -2, 0});
    engine.StepFrames(5);
    // Marks the next hit as a certain kill. The hit uses the flag up, so it has to be set again
    // for each one.
    foe->HurtBox()->isGuiding = true;
    HitAt("30001", attacker, PartOf(foe, "Model/BodyBox"));
    EXPECT_EQ(foe->Blood(), 0.0f) << "a wrapped int32 would have healed instead";
    EXPECT_TRUE(foe->IsDead);
    EXPECT_FALSE(foe->HurtBox()->isGuiding);

    // Damage beyond any int32 is carried whole: a huge pool of blood loses exactly 2^31.
    Character* giant = Foe("201", {6, -2, 0});
    engine.StepFrames(5);
    giant->SetMaxBlood(4.0e9f);
    giant->SetBlood(4.0e9f);
    giant->HurtBox()->isGuiding = true;
    HitAt("30001", attacker, PartOf(giant, "Model/BodyBox"));
    // Both 4.0e9 and 2^31 are exact as floats, and so is their difference, which is why an exact
    // comparison works here.
    EXPECT_EQ(giant->Blood(), 4.0e9f - 2147483648.0f);
}

TEST_F(DamageTest, SelfBoxKeepsBloodButStillReportsAndStuns) {
    Character* owner = Spawn("200", TeamType::Player, {0, -2, 0});
    engine.StepFrames(5);
    HitAt("30004", owner, PartOf(owner, "Model/BodyBox"));
    // The victim owns the box, so its blood is spared, but the rest of the hit still runs: the
    // change event is posted and the unit is stunned.
    EXPECT_EQ(owner->Blood(), owner->MaxBlood());
    EXPECT_EQ(Posted(TarnEventType::CHANGE_BLOOD, owner), 1);
    EXPECT_EQ(owner->State(), CharacterState::DAMAGED);
}

TEST_F(DamageTest, AnAttackingVictimLosesBloodButKeepsAttacking) {
    Character* attacker = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* foe = Spawn("200", TeamType::Opponent, {1.4f, -2, 0}, Variant("20002"));
    engine.StepFrames(5);
    foe->SwitchToAttackMovement(false, attacker, 0);
    // Guards the last check: if the attack had not begun, the unchanged state would prove nothing
    // about the hit. A victim that is not attacking goes to DAMAGED instead.
    ASSERT_EQ(foe->State(), CharacterState::ATTACK);
    HitAt("30001", attacker, PartOf(foe, "Model/BodyBox"));
    EXPECT_LT(foe->Blood(), foe->MaxBlood());
    EXPECT_EQ(foe->State(), CharacterState::ATTACK);
}

TEST_F(DamageTest, AreaBoxHitsEachCharacterOnceOverItsLife) {
    Character* attacker = Spawn("200", TeamType::Player, {0, -2, 0});
    std::vector<Character*> foes = {Foe("201", {4, -2, 0}),
                                    Foe("201", {4.5f, -2, 0}),
                                    Foe("201", {5, -2, 0})};
    Character* friendUnit = Spawn("201", TeamType::Player, {4.2f, -2, 0});
    engine.StepFrames(5);
    // An attacking unit does not walk and is not thrown into the hit state either, so the three
    // stay inside the box for its whole life.
    for (Character* foe : foes) foe->SetState(CharacterState::ATTACK);  // hold them still
    BoxAt("30002", attacker, {4.5f, -1.5f, 0});
    Seconds(0.4f);
    // 50 - 10. A box that hit again on later frames would leave less.
    for (Character* foe : foes) EXPECT_EQ(foe->Blood(), 40.0f) << "hit once, though inside for 0.4 s";
    EXPECT_EQ(friendUnit->Blood(), 50.0f) << "not on the layer the box casts against";
    Seconds(0.2f);
    // After 0.6 s in total the box has run out and is back in its pool.
    EXPECT_EQ(BoxesInUse(), 0);
}

// A pooled box casts against its own record's layers, not its last user's: a box whose
// record names no team hits nothing, not even the enemy base it would take at once if
// its cast still reached the enemy's layer.
TEST_F(DamageTest, AReusedBoxHitsWhatAFreshBoxOfTheSameRecordHits) {
    Character* attacker = Spawn("200", TeamType::Player, {22, -2, 0});
    Character* lastUser = Spawn("201", TeamType::Player, {22.5f, -2, 0});
    Character* foe = Foe("201", {25.5f, -2, 0});
    engine.StepFrames(5);
    // Copies the record before clearing its team, as the original is shared with the boxes made
    // from 30002 further down.
    auto noTeam = std::make_shared<DamageBoxData>(*BoxRecord("30002"));
    noTeam->attackTeamType = 0;
    const glm::vec3 at = PartOf(enemyBase, "Model/BodyBox");
    auto hitsOf = [&](DamageBox* box) {
        foe->SetState(CharacterState::ATTACK);  // hold it still
        // Drops earlier events so that the counts belong to this box alone. The 0.6 s wait
        // outlasts the box's life, which puts it back into the pool before the next one is asked
        // for.
        posted.clear();
        box->GetNode()->SetPosition(at);
        Seconds(0.6f);
        return std::pair{Posted(TarnEventType::CHANGE_BLOOD, enemyBase), Posted(TarnEventType::CHANGE_BLOOD, foe)};
    };
    const auto fresh = hitsOf(DamageBox::CreateDamageBox(nullptr, noTeam, attacker));
    EXPECT_EQ(fresh, std::pair(0, 0));

    DamageBox* last = BoxAt("30002", lastUser, at);
    // Shows that the spot is within reach: with a team in its record the box hits both the base
    // and the foe once, so the zeros are down to the record and not to the position.
    ASSERT_EQ(hitsOf(last), std::pair(1, 1));
    DamageBox* reused = DamageBox::CreateDamageBox(nullptr, noTeam, attacker);
    // Were this a different box, the last check would compare two fresh ones and say nothing about
    // reuse.
    ASSERT_EQ(reused, last) << "the pool hands out the box it took back last";
    EXPECT_EQ(hitsOf(reused), fresh);
}

TEST_F(DamageTest, SingleTargetBoxHitsOneOfTheNearestAndGoes) {
    Character* attacker = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* nearer = Foe("201", {1.0f, -2, 0});
    Character* almost = Foe("201", {1.02f, -2, 0});
    Character* far = Foe("201", {1.8f, -2, 0});
    engine.StepFrames(5);
    HitAt("30003", attacker, {1.0f, -1.5f, 0});
    const int hit = (nearer->Blood() < 50.0f) + (almost->Blood() < 50.0f);
    // The first two foes are almost equally near, so either may be taken. The sum shows that
    // exactly one was, whichever it is, while the third, 0.8 away, is out of the running.
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(far->Blood(), 50.0f);
    EXPECT_EQ(BoxesInUse(), 0) << "a single-target box goes back at its first hit";
}

TEST_F(DamageTest, EnemyBaseIsHitByBoxesOfAnyTargetClass) {
    Character* attacker = Spawn("200", TeamType::Player, {24, -2, 0});
    Character* foe = Foe("201", {24.5f, -2, 0});
    engine.StepFrames(5);
    // The same box record is used on a unit and on the base, so the different outcome comes from
    // the victim.
    HitAt("30006", attacker, PartOf(foe, "Model/BodyBox"));
    EXPECT_EQ(foe->Blood(), 50.0f) << "a box for no target class spares units";
    const float before = enemyBase->Blood();
    HitAt("30006", attacker, PartOf(enemyBase, "Model/BodyBox"));
    EXPECT_EQ(enemyBase->Blood(), before - 10.0f);
    EXPECT_EQ(Posted(TarnEventType::BASE_IS_BEING_ATTACK), 1);
}

TEST_F(DamageTest, BaseFlashesWhiteGreyWhite) {
    Character* attacker = Spawn("200", TeamType::Player, {24, -2, 0});
    engine.StepFrames(5);
    auto* sprite = enemyBase->GetNode()->Find("Sprite")->GetComponent<engine::SpriteRenderer>();
    // Black is neither of the flash colours, so the white seen next must come from the hit.
    sprite->SetColor({0, 0, 0, 1});
    HitAt("30006", attacker, PartOf(enemyBase, "Model/BodyBox"));
    EXPECT_EQ(sprite->Color(), DamageMovement::kWhite);
    // One frame is 0.022 s, just over the first step of the flash. The 5 frames after it bring
    // back white.
    engine.StepFrames(1);  // past 0.02 s
    EXPECT_EQ(sprite->Color(), enemyBase->Damage()->gray);
    Seconds(0.1f);
    EXPECT_EQ(sprite->Color(), DamageMovement::kWhite);
}

TEST_F(DamageTest, PushBackAndHitStunFollowTheBoxRecord) {
    Character* attacker = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* foe = Foe("201", {3, -1.5f, 0});
    engine.StepFrames(5);
    // The box lands left of the victim, so it is pushed right.
    HitAt("30005", attacker, PartOf(foe, "Model/BodyBox") + glm::vec3(-0.2f, 0, 0));
    EXPECT_EQ(foe->pushDistance, 1.0f);
    // The sign gives the direction: positive because the box lies to the left of the victim.
    EXPECT_EQ(foe->pushSpeed, 2.0f) << "1 unit over 0.5 s, to the right";
    engine.StepFrames(1);
    // One frame at speed 2 uses up 2/45, about 0.044, of the distance.
    EXPECT_FLOAT_EQ(foe->pushDistance, 1.0f - 2.0f * kFrame);
    EXPECT_EQ(EffectsOf(3), 1);
    EXPECT_EQ(foe->State(), CharacterState::DAMAGED);
    EXPECT_EQ(foe->AnimationState(), AnimationState::HIT);
    engine.StepFrames(12);  // 13 frames since the hit: 0.289 s
    EXPECT_EQ(foe->State(), CharacterState::DAMAGED);
    // The 14th frame is at 0.311 s, while the 13th was still inside the stun, so the hold time
    // ends between 0.289 s and 0.311 s.
    engine.StepFrames(1);
    EXPECT_EQ(foe->State(), CharacterState::GROUND) << "after the hold time it walks again";
}

TEST_F(DamageTest, HitStunCountsDownOnTheUncappedFrameDelta) {
    Character* attacker = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* foe = Foe("201", {3, -1.5f, 0});
    engine.StepFrames(5);
    HitAt("30005", attacker, PartOf(foe, "Model/BodyBox") + glm::vec3(-0.2f, 0, 0));
    const float x = foe->GetNode()->Position().x;
    // The two clocks differ on purpose: the stun counts the full 0.35 s and ends, while movement
    // is limited to 0.033 s, so the push covers about 0.066 units instead of 0.7.
    engine.Step(0.35);  // one long frame: the stun is over, the push moved at most a capped step
    EXPECT_EQ(foe->State(), CharacterState::GROUND);
    EXPECT_NEAR(foe->GetNode()->Position().x - x, 2.0f * 0.033f, 1e-4f);
}

}  // namespace
}  // namespace combattest
