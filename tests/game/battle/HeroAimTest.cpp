// The hero's aim: which taps shoot, the angle they give, and the shot they release.
#include "engine/core/Time.h"
#include "game/combat/Projectile.h"
#include "skeleton/BoneFollower.h"
#include "tests/game/battle/HeroFixture.h"

namespace battletest {
namespace {

TEST(HeroTapFilter, KeepsTheHudStripAndThePauseCornerFree) {
    struct Case {
        glm::vec2 at;
        bool shoots;
    };
    const Case cases[] = {
        {{100, 700}, false},  // the pause corner
        {{100, 500}, true},   // left, but below the corner
        {{900, 150}, false},  // the movement zones and summon bar
        {{900, 200}, false},  // the strip's top edge is still the strip's
        {{900, 201}, true},
        {{170, 620}, false},  // the corner's edges are the corner's
        {{171, 620}, true},
        {{170, 619}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArmController::OnField(c.at), c.shoots) << c.at.x << ", " << c.at.y;
}

TEST_F(HeroTest, AimStaysInTheForwardUpwardQuarter) {
    OpenQuiet();
    UntilBowReady();
    struct Case {
        glm::vec2 offset;  // from the arm
        float angle;
    };
    const Case cases[] = {
        {{-2.0f, 3.0f}, 90.0f},  // behind and above: straight up
        {{3.0f, -1.0f}, 0.0f},   // below the arm: level
        {{-3.0f, -1.0f}, 0.0f},  // behind and below: level
        {{5.0f, 0.0f}, 0.0f},    // straight ahead
        {{4.0f, 4.0f}, 45.0f},
        {{0.0f, 3.0f}, 90.0f},   // straight above
    };
    for (const Case& c : cases) {
        const glm::vec3 origin = ArmOrigin();
        arm->Shoot(origin + glm::vec3(c.offset, 0.0f));
        EXPECT_NEAR(arm->angle, c.angle, 1e-3f) << c.offset.x << ", " << c.offset.y;
        for (const auto& unit : arm->armUnitList) {
            const float turned = unit.arm->LocalEulerAngles().z - (c.angle + unit.initRotation);
            EXPECT_NEAR(std::remainder(turned, 360.0f), 0.0f, 1e-2f);
            EXPECT_EQ(unit.arm->GetComponent<skeleton::BoneFollower>()->GetMode(),
                      skeleton::BoneFollower::Mode::Override);
        }
    }
}

TEST_F(HeroTest, AnAcceptedTapLoosesAnArrowWhereItAims) {
    OpenQuiet();
    UntilBowReady();
    const glm::vec3 target = Toward(ArmOrigin(), 30.0f, 12.0f);
    const glm::vec2 screen = ScreenOf(target);
    ASSERT_TRUE(ArmController::OnField(screen)) << screen.x << ", " << screen.y;
    Tap(screen);
    engine.StepFrames(1);  // the tap aims
    EXPECT_NEAR(arm->angle, 30.0f, 0.1f);
    EXPECT_EQ(Shots(), 0u);
    engine.StepFrames(1);  // and the arrow leaves on the next frame
    ASSERT_EQ(Shots(), 1u);
    EXPECT_FLOAT_EQ(arm->Degree(), arm->angle);
    EXPECT_FALSE(arm->AllowShoot);
    EXPECT_FALSE(walk->StartSavePower) << "the release starts a new draw";
    EXPECT_EQ(hero->ActiveMovement(), static_cast<Movement*>(hero->Attacks()));
    const auto& arrow = *Data().attackDataConfig.projectileDataDictionary.at("500011");
    EXPECT_FLOAT_EQ(arrow.degree, arm->Degree());
    EXPECT_FLOAT_EQ(arrow.speed, arm->Speed());

    // The arms go back to the animation 0.1 s after the release.
    Seconds(0.2f);
    for (const auto& unit : arm->armUnitList)
        EXPECT_EQ(unit.arm->GetComponent<skeleton::BoneFollower>()->GetMode(), skeleton::BoneFollower::Mode::Follow);

    // Before the next "xing" the bow refuses taps.
    Tap(screen);
    engine.StepFrames(3);
    EXPECT_EQ(Shots(), 1u);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HeroTest, TapsOnTheHudWhilePausedOrAfterTheBattleDoNothing) {
    OpenQuiet();
    UntilBowReady();
    const glm::vec2 field = ScreenOf(Toward(ArmOrigin(), 45.0f, 10.0f));
    ASSERT_TRUE(ArmController::OnField(field));

    Tap({100, 700});
    Tap({900, 150});
    engine.StepFrames(4);
    EXPECT_EQ(Shots(), 0u);

    engine::Time::SetTimeScale(0.0f);
    Tap(field);
    engine.StepFrames(4);
    EXPECT_TRUE(arm->gameIsPause);
    engine::Time::SetTimeScale(1.0f);
    engine.StepFrames(2);
    EXPECT_EQ(Shots(), 0u);

    flow->SetGameEnd(true);
    Tap(field);
    engine.StepFrames(4);
    EXPECT_EQ(Shots(), 0u);
    flow->SetGameEnd(false);

    ASSERT_TRUE(arm->AllowShoot);
    Tap(field);
    engine.StepFrames(2);
    EXPECT_EQ(Shots(), 1u);
}

TEST_F(HeroTest, TheGuidedShotIsLiftedAndFasterThanAFullDraw) {
    OpenQuiet();
    UntilBowReady();
    Character* base = flow->enemyBase.Get();
    base->AimPoint = Toward(ArmOrigin(), 20.0f, 8.0f);
    arm->GuideShoot(*base);
    EXPECT_NEAR(arm->angle, 20.0f, 1e-3f);
    engine.StepFrames(1);
    ASSERT_EQ(Shots(), 1u);
    const auto& bow = Data().weaponConfig.Get(Data().profile.WeaponId());
    EXPECT_NEAR(arm->Degree(), 31.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arm->Speed(), bow.throwSpeed_max + 1.0f);
}

}  // namespace
}  // namespace battletest
