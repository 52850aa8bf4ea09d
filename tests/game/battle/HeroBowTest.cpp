// The hero's bow cycle and walking: the draw, the release's speed, the gauge, keys
// and zones, body contact, and what his death leaves.
#include "tests/game/battle/HeroFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/battle/Collisioner.h"
#include "game/framework/ExtensionMethods.h"

namespace battletest {
namespace {

using TarnGame::Collisioner;

// Steps the hero's bow and legs through the battle frame by frame and checks the draw, the shot,
// the gauge and the pushes of body contact. OpenWithBow fixes the bow's speeds and opens the
// battle, so it comes first in each test; a test that shoots must then run to the "xing" mark
// before it aims. PlayerController keeps the draw, and ArmController turns it into an arrow speed
// on the frame after the aim. The movement tests compare the hero's position before and after
// single frames.
class HeroBowTest : public HeroTest {
protected:
    // The bow's speeds, 10 at no draw and 30 at a full one.
    void OpenWithBow() {
        // Written through a reference into the loaded weapon data before the battle opens, so that
        // set-up already sees these speeds.
        auto& bow = Data().weaponConfig.Get(Data().profile.WeaponId());
        bow.throwSpeed_min = 10.0f;
        bow.throwSpeed_max = 30.0f;
        OpenQuiet();
    }
    // Lets go `drawn` seconds after the "xing" mark: the release reads the draw of the
    // frame after the aim.
    void ReleaseAfter(float drawn) {
        UntilBowReady();
        // Shoot only aims; the frame stepped after it adds one more kDt to the draw before the
        // arrow leaves. For 0.5 s the clock is therefore set to 0.5 - kDt.
        walk->currentSaveTime = drawn - kDt;
        arm->Shoot(Toward(ArmOrigin(), 30.0f, 5.0f));
        engine.StepFrames(1);
        ASSERT_EQ(Shots(), 1u);
    }
    // Finds the node even while it is inactive, so a hidden gauge can be told from a missing one.
    engine::Node* Gauge() const { return hero->GetNode()->Find("Canvas/strenghdown"); }
};

TEST_F(HeroBowTest, TheDrawGrowsAsTheCubeOfItsTimeForOneSecond) {
    OpenWithBow();
    UntilBowReady();
    // The clock may already have run a little when the mark is noticed, so expected times count
    // from this value, not from zero.
    const float start = walk->currentSaveTime;
    for (int frame = 1; frame <= 60; ++frame) {
        engine.StepFrames(1);
        // The time is capped at 1 s before it is cubed: 0.5 s gives 0.125, 0.8 s gives 0.512, and
        // 1 s or more gives 1.
        const float t = std::min(start + frame * kDt, 1.0f);
        ASSERT_NEAR(walk->currentSaveTime, t, 1e-4f) << frame;
        ASSERT_NEAR(walk->CurrentSaveProgress, t * t * t, 1e-4f) << frame;
    }
    EXPECT_TRUE(walk->BowIsFull) << "\"xingle\" comes within the draw animation";
}

TEST_F(HeroBowTest, HalfADrawGivesAnEighthOfTheStrength) {
    OpenWithBow();
    ReleaseAfter(0.5f);
    // 0.5 cubed is 0.125, and 10 + (30 - 10) * 0.125 = 12.5.
    EXPECT_FLOAT_EQ(arm->Speed(), 12.5f);
    // The release also empties the draw, so the next one starts from nothing.
    EXPECT_FLOAT_EQ(walk->CurrentSaveProgress, 0.0f);
}

TEST_F(HeroBowTest, TheDrawStopsGrowingAfterOneSecond) {
    OpenWithBow();
    ReleaseAfter(2.0f);
    // Two seconds count as one, which gives 10 + 20 * 1 = 30. Without the cap the cube would be 8
    // and the speed 170.
    EXPECT_FLOAT_EQ(arm->Speed(), 30.0f);
}

TEST_F(HeroBowTest, TheGaugeShowsTheDrawFromTheMarkToTheRelease) {
    OpenWithBow();
    ASSERT_NE(Gauge(), nullptr);
    EXPECT_FALSE(Gauge()->ActiveSelf());
    UntilBowReady();
    ASSERT_EQ(PostsOf(TarnEventType::START_LA_GONG).size(), 1u);
    EXPECT_EQ(PostsOf(TarnEventType::START_LA_GONG)[0].sender, walk);
    EXPECT_TRUE(Gauge()->ActiveSelf());
    Seconds(0.5f);
    auto* fill = hero->GetNode()->Find("Canvas/strenghdown/strenghup")->GetComponent<engine::Image>();
    // About half a second into the draw the progress is near 0.125, so an empty gauge would miss
    // by more than the tolerance.
    EXPECT_NEAR(fill->FillAmount(), walk->CurrentSaveProgress, 0.05f);
    EXPECT_GT(fill->FillAmount(), 0.0f);

    arm->Shoot(Toward(ArmOrigin(), 10.0f, 5.0f));
    engine.StepFrames(1);
    ASSERT_EQ(Shots(), 1u);
    // Indexing the first post needs the check above, since Shots() counts this same event.
    EXPECT_EQ(PostsOf(TarnEventType::ARCHERY_SHOOT_OUT)[0].sender, arm);
    EXPECT_FALSE(Gauge()->ActiveSelf());
    // The next mark brings it back.
    UntilBowReady();
    EXPECT_TRUE(Gauge()->ActiveSelf());
}

TEST_F(HeroBowTest, KeysAndZonesBothMoveTheHeroInOneFrame) {
    OpenWithBow();
    const engine::KeyCode c = engine::KeyFromName("C");
    const float x0 = hero->GetNode()->Position().x;
    Press(c);
    engine.StepFrames(1);
    walk->RightMove(0);
    // The held key moves him once during the frame, and RightMove(0) moves him again at once
    // without a frame, hence two steps.
    EXPECT_NEAR(hero->GetNode()->Position().x - x0, 2.0f * walk->speed_forward * kDt, 1e-4f);
    EXPECT_EQ(walk->legAnimation->AnimationName(), "MOBILE");
    Release(c);
    engine.StepFrames(1);
    EXPECT_EQ(walk->legAnimation->AnimationName(), "IDLE");

    const float x1 = hero->GetNode()->Position().x;
    // The argument is the state of the zone: 0 while it is held, 1 when it is let go. Walking back
    // uses speed_back, not speed_forward.
    walk->LeftMove(0);
    EXPECT_EQ(walk->legAnimation->AnimationName(), "BACK");
    EXPECT_NEAR(hero->GetNode()->Position().x - x1, -walk->speed_back * kDt, 1e-4f);
    walk->LeftMove(1);
    EXPECT_EQ(walk->legAnimation->AnimationName(), "IDLE");
    walk->RightMove(7);  // neither held nor released: nothing
    EXPECT_EQ(walk->legAnimation->AnimationName(), "IDLE");
}

TEST_F(HeroBowTest, ABlockedHeroIsPushedBackAndCannotWalkThatFrame) {
    OpenWithBow();
    const engine::KeyCode c = engine::KeyFromName("C");
    Press(c);
    engine.StepFrames(1);
    const float x0 = hero->GetNode()->Position().x;
    walk->moveBan = true;
    engine.StepFrames(1);
    // The key is still down, yet the whole move is the push: three backward steps and no forward
    // one.
    EXPECT_NEAR(hero->GetNode()->Position().x - x0, -3.0f * walk->speed_back * kDt, 1e-4f);
    EXPECT_FALSE(walk->moveBan) << "the ban lasts one frame";
    const float x1 = hero->GetNode()->Position().x;
    engine.StepFrames(1);
    // The key was never released, so he walks again as soon as the ban is gone.
    EXPECT_NEAR(hero->GetNode()->Position().x - x1, walk->speed_forward * kDt, 1e-4f);
}

TEST_F(HeroBowTest, TheHeroTouchingAnOpponentsBodyIsPushedBack) {
    OpenWithBow();
    const auto& units = Data().characterDataConfig.characterDataDictionary;
    const glm::vec3 at = hero->GetNode()->Position() + glm::vec3(0.1f, 0.0f, 0.0f);
    const TarnGame::BornConfig born(at);
    Character* opponent = loader->GenerateOneUnit(units.at("100"), TeamType::Opponent, &born);
    ASSERT_NE(opponent, nullptr);
    // Two pushes add up in the frame of a contact: five forward steps' length from the contact
    // itself, and the three backward steps that a ban on moving costs. No key is pressed, so no
    // walking is mixed in.
    const float heroPush = -(walk->speed_forward * kDt * 5.0f + 3.0f * walk->speed_back * kDt);
    // The opponent's body trigger is on the opposing layer and tagged as a body.
    engine::Node* body = TarnGame::ExtensionMethods::FindDeepChild(opponent->GetNode(), "BodyBox");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Layer(), Collisioner::EnemyLayer());
    EXPECT_TRUE(body->CompareTag("Body"));

    int pushes = 0;
    for (int frame = 0; frame < kFps; ++frame) {
        const float before = hero->GetNode()->Position().x;
        engine.StepFrames(1);
        const float moved = hero->GetNode()->Position().x - before;
        // Frames without a contact leave him where he is and are skipped; the count after the loop
        // keeps the test from passing when there was no contact at all.
        if (std::abs(moved) < 1e-6f) continue;
        // Every move he makes is the push of a contact and its push back.
        EXPECT_NEAR(moved, heroPush, 1e-4f) << frame;
        ++pushes;
    }
    EXPECT_GE(pushes, 1);
}

TEST_F(HeroBowTest, OpposingUnitsWhoseBodiesTouchPushEachOtherBackTowardTheirSides) {
    OpenWithBow();
    const auto& units = Data().characterDataConfig.characterDataDictionary;
    const glm::vec3 at = hero->GetNode()->Position() + glm::vec3(8.0f, 0.0f, 0.0f);
    const TarnGame::BornConfig mine(at), theirs(at + glm::vec3(0.05f, 0.0f, 0.0f));
    Character* player = loader->GenerateOneUnit(units.at("100"), TeamType::Player, &mine);
    Character* opponent = loader->GenerateOneUnit(units.at("100"), TeamType::Opponent, &theirs);
    ASSERT_TRUE(player && opponent);
    // Both are lengths; the player's unit must go toward lower x and the opponent toward higher x.
    const float back = player->CharacterData()->speed_forward * kDt;
    const float forth = opponent->CharacterData()->speed_forward * kDt;

    // In the frame their bodies first touch, each is moved one frame's walk toward its own side.
    int pushes = 0;
    // The loop ends at the first frame in which both units move as expected, so a count of 1 means
    // that it happened within the second, not that it happened only once.
    for (int frame = 0; frame < kFps && pushes == 0; ++frame) {
        const float p0 = player->GetNode()->Position().x, o0 = opponent->GetNode()->Position().x;
        engine.StepFrames(1);
        const float p = player->GetNode()->Position().x - p0, o = opponent->GetNode()->Position().x - o0;
        if (std::abs(p + back) < 1e-4f && std::abs(o - forth) < 1e-4f) ++pushes;
    }
    EXPECT_EQ(pushes, 1);
}

TEST_F(HeroBowTest, TheDeadHeroLosesBothControllersAndTapsDoNothing) {
    OpenWithBow();
    UntilBowReady();
    hero->SwitchToDeathMovement(DamageInfo(), false);
    // From here on walk and arm must not be used, as the components they point to have left the
    // hero's node.
    engine.StepFrames(1);
    EXPECT_EQ(hero->GetNode()->GetComponent<PlayerController>(), nullptr);
    EXPECT_EQ(hero->GetNode()->GetComponent<ArmController>(), nullptr);
    // A negative progress stands for a hero without a controller, which keeps it apart from an
    // empty draw at 0.
    EXPECT_LT(PlayerController::SaveProgressOf(*hero), 0.0f);

    // This point lies on the field, outside the HUD strip and the pause corner, so it is the death
    // that stops the shot and not the tap filter.
    Tap({900, 400});
    Seconds(3.0f);
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(PostsOf(TarnEventType::GAME_FAIL).size(), 1u);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

}  // namespace
}  // namespace battletest
