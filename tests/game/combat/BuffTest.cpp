/*
 * Covers the buffs that a damage box hands to the character it hits, so a test starts a buff by
 * landing a box on a unit's body and then watches the unit while time passes. Checked are what a
 * buff changes (walking speed, push, blood, contact tags, summoned units), how buffs act on one
 * another, and when they end. Order matters where one buff guards against another, because the
 * guard has to be in place first.
 */
#include "HitFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/HitMovements.h"

namespace combattest {
namespace {

class BuffTest : public HitTest {
protected:
    // How far a walking unit gets in `seconds`.
    float Walked(Character* unit, float seconds) {
        // Straight-line distance between the two positions. Equal `seconds` give equal frame
        // counts, 23 for 0.5 s, so two results can be divided by each other to compare speeds.
        const glm::vec3 from = unit->GetNode()->Position();
        Seconds(seconds);
        return glm::length(unit->GetNode()->Position() - from);
    }
};

// Read anew for each hit, since the box node moves along with its walking unit.
glm::vec3 BodyOf(Character* unit) { return unit->GetNode()->Find("Model/BodyBox")->Position(); }

TEST_F(BuffTest, SlowDownShortensStepsUntilItExpiresAndIsNotStacked) {
    Character* foe = Foe("201", {20, -2, 0});
    Character* slowed = Spawn("200", TeamType::Player, {0, -2.0f, 0});
    Character* armoured = Spawn("200", TeamType::Player, {0, -0.5f, 0});
    engine.StepFrames(5);
    // The armour has to be on the unit before the slow-down arrives, or there would be nothing to
    // keep it out.
    HitAt("30011", foe, BodyOf(armoured));
    for (Character* unit : {slowed, armoured}) HitAt("30010", foe, BodyOf(unit));
    HitAt("30010", foe, BodyOf(slowed));
    EXPECT_TRUE(slowed->ContainsBuff(BuffType::SlowDown));
    EXPECT_EQ(slowed->buffList.size(), 1u) << "an unknown id is skipped and a second slow-down ignored";
    std::vector<Buff_SlowDown*> kinds;
    slowed->GetNode()->GetComponents(kinds);
    EXPECT_EQ(kinds.size(), 1u);

    engine.StepFrames(2);  // back from the hit to walking
    const float slowStep = Walked(slowed, 0.5f);
    const float armouredStep = Walked(armoured, 0.5f);
    // With the frames measured above, this takes the clock past 2 s, so the distance measured next
    // is the unit's normal one and serves as the base for both ratios.
    Seconds(1.2f);  // the slow-down's 2 s are over
    EXPECT_FALSE(slowed->ContainsBuff(BuffType::SlowDown));
    const float fullStep = Walked(slowed, 0.5f);
    EXPECT_NEAR(slowStep / fullStep, 0.7f, 0.02f) << "slowed by 30 %";
    EXPECT_NEAR(armouredStep / fullStep, 1.0f, 0.02f) << "super armour is never slowed";
}

TEST_F(BuffTest, SuperArmourStopsThePushButNotItsParticle) {
    Character* foe = Foe("201", {20, -2, 0});
    Character* unit = Spawn("200", TeamType::Player, {0, -1.5f, 0});
    engine.StepFrames(5);
    HitAt("30011", foe, BodyOf(unit));
    HitAt("30005", foe, BodyOf(unit));
    // The armour cancels the push distance, yet the hit still spawns its effect.
    EXPECT_EQ(unit->pushDistance, 0.0f);
    EXPECT_EQ(EffectsOf(3), 1);
}

TEST_F(BuffTest, RushSpeedsTheArchetypeAndAwardsADoubledFirstAttack) {
    Character* foe = Foe("201", {20, -2, 0});
    Character* rusher = Spawn("200", TeamType::Player, {0, -2, 0});
    engine.StepFrames(5);
    HitAt("30012", foe, BodyOf(rusher));
    ASSERT_TRUE(rusher->ContainsBuff(BuffType::Rush));
    // 65 frames, or 1.44 s, leave the speed at 2; 5 more reach 1.56 s, by which time it is 3.5 and
    // the award has been given.
    Seconds(1.45f);
    EXPECT_EQ(rusher->CharacterData()->speed_forward, 2.0f);
    EXPECT_FALSE(rusher->ContainsBuff(BuffType::FirstAttackAward));
    Seconds(0.1f);
    // Read from the table's shared record, not from this unit, so the change reaches other units
    // of the archetype too.
    EXPECT_EQ(Record("200")->speed_forward, 3.5f) << "every unit of the archetype walks faster";
    ASSERT_TRUE(rusher->ContainsBuff(BuffType::FirstAttackAward));
    Seconds(2.0f);
    EXPECT_TRUE(rusher->ContainsBuff(BuffType::Rush)) << "a rush has no removal timer";

    // 50 blood minus 20 leaves 30. Landing a box does not use the award up; it goes when an attack
    // is started through Attack() and a frame has passed.
    HitAt("30001", rusher, BodyOf(foe));
    EXPECT_EQ(foe->Blood(), 30.0f) << "the award doubles 10 to 20";
    ASSERT_TRUE(rusher->ContainsBuff(BuffType::FirstAttackAward));
    rusher->SwitchToAttackMovement(false, foe, 0);
    rusher->Attacks()->Attack();
    engine.StepFrames(1);
    EXPECT_FALSE(rusher->ContainsBuff(BuffType::FirstAttackAward)) << "gone once the next attack starts";
}

TEST_F(BuffTest, CureTicksEveryIntervalOnTheUncappedDelta) {
    Character* foe = Foe("201", {3, -2, 0});
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    engine.StepFrames(5);
    unit->SetBlood(50.0f);
    HitAt("30013", foe, BodyOf(unit));  // -10, then a tick of +5 every 0.5 s
    engine.StepFrames(1);
    const float afterFirstTick = unit->Blood();
    // 50 - 10 + 5: the first tick comes with the first frame instead of a full interval later.
    EXPECT_EQ(afterFirstTick, 45.0f);
    engine.Step(0.3);
    engine.Step(0.3);
    EXPECT_EQ(unit->Blood(), 45.0f);
    // The tick lands on the third long frame, not yet on the second. Under a delta capped at 0.033
    // s the three frames would add up to only about 0.1 s, and the blood would stay at 45.
    engine.Step(0.3);
    EXPECT_EQ(unit->Blood(), 50.0f) << "three long frames cover one interval";
}

TEST_F(BuffTest, PassThroughRetagsBodyContactsWhileItLasts) {
    Character* foe = Foe("201", {3, -2, 0});
    Character* unit = Spawn("200", TeamType::Player, {0, -2, 0});
    engine.StepFrames(5);
    engine::Node* contact = unit->GetNode()->Find("Model/BodyBox");
    // Puts the unit's own body box into its contact list by hand, so the buff has a contact to
    // retag without a real collision.
    unit->collisionerlist.emplace_back(contact->GetComponent<engine::Collider2D>());
    HitAt("30014", foe, BodyOf(unit));
    EXPECT_TRUE(contact->CompareTag("Body_OnlyDamage"));
    Seconds(1.05f);
    EXPECT_TRUE(contact->CompareTag("Body"));
    EXPECT_FALSE(unit->ContainsBuff(BuffType::PassThrough));
}

TEST_F(BuffTest, CallSkeletonSummonsTheMatchingVariantInFront) {
    struct Summon {
        std::string archetype, variant;
        TeamType team;
        glm::vec3 at;
    };
    std::vector<Summon> summons;
    // The hook is static and this lambda holds a reference to the local `summons`, so it must be
    // cleared before the test returns. That is done ahead of the ASSERT, which can leave the
    // function early.
    Buff_CallSkeleton::summon = [&](std::shared_ptr<TarnGame::CharacterData> archetype,
                                    std::shared_ptr<TarnGame::NPCData> variant, TeamType team, glm::vec3 at) {
        summons.push_back({archetype->Id, variant ? variant->id : "", team, at});
    };
    Character* hero = Spawn("200", TeamType::Player, {0, -2, 0});
    Character* caller = Spawn("200", TeamType::Opponent, {3, -2, 0}, Variant("20003"));
    engine.StepFrames(5);
    // The unit that is hit does the summoning, not the owner of the box: here the hero's box makes
    // the opponent's caller summon.
    HitAt("30015", hero, BodyOf(caller));
    HitAt("30015", caller, BodyOf(hero));
    Buff_CallSkeleton::summon = nullptr;
    ASSERT_EQ(summons.size(), 2u);
    EXPECT_EQ(summons[0].archetype, "999");
    // The last two digits of the summoner's variant carry over: 20003 and archetype 999 give
    // 99903. The hero has no variant, so his summon gets none either.
    EXPECT_EQ(summons[0].variant, "99903") << "the summoner's level digits";
    EXPECT_EQ(summons[0].team, TeamType::Opponent);
    EXPECT_FLOAT_EQ(summons[0].at.x, caller->GetNode()->Position().x - 1.0f) << "in front of a left-facing unit";
    EXPECT_EQ(summons[1].variant, "");
    EXPECT_EQ(summons[1].team, TeamType::Player);
    EXPECT_FLOAT_EQ(summons[1].at.x, hero->GetNode()->Position().x + 1.0f);
}

}  // namespace
}  // namespace combattest
