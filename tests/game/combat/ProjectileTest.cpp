/*
 * Launches projectiles from shot records and follows them through flight, contact and recycling,
 * after two tests of the aiming arithmetic alone. The record chosen sets the behaviour: 50001
 * stops at its first enemy, 50002 pierces, 50003 bursts below its target's height, 50004 sticks in
 * the ground and 50005 takes its launch from the hero's bow. Damage is read from blood: an archer
 * hits for 10 and a foe of archetype 201 starts at 50, so 40 means exactly one hit.
 */
#include "HitFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/BowAim.h"
#include "game/combat/Projectile.h"

namespace combattest {
namespace {

class ProjectileTest : public HitTest {
protected:
    // A player unit that stands still and hits for 10.
    Character* Archer(glm::vec3 at) {
        Character* archer = Spawn("201", TeamType::Player, at);
        archer->SetAttackValue(10.0f);
        return archer;
    }
};

std::shared_ptr<ProjectileData> Shot(const std::string& id) {
    return StrategyGameData::Instance->attackDataConfig.projectileDataDictionary.at(id);
}

glm::vec3 At(Projectile* p) { return p->GetNode()->Position(); }
// A spent shot has its node switched off, not destroyed, so its pointer can still be asked after
// the flight.
bool InFlight(Projectile* p) { return p->GetNode()->ActiveSelf(); }

TEST(ProjectileAim, DegreeIsTheDirectionCounterClockwiseFromRight) {
    ProjectileData data;
    // Degrees run from 0 up to 360, so a shot down to the right gives 315 and not -45.
    const std::pair<glm::vec3, float> cases[] = {{{1, 1, 0}, 45.0f}, {{1, -1, 0}, 315.0f}, {{-1, 0, 0}, 180.0f}};
    for (const auto& [end, degree] : cases) {
        ProjectileAim::ChangeDegreeAndRotation(data, {0, 0, 0}, end);
        EXPECT_NEAR(data.degree, degree, 1e-3f);
    }
}

TEST_F(ProjectileTest, BallisticAimLoftsAndPassesThroughTheTarget) {
    ProjectileData data;
    ProjectileAim::ChangeSpeedAndDegree(data, {0, 0, 0}, {10, 0, 0}, 0.2f);
    EXPECT_NEAR(data.angle, 0.0f, 1e-4f);
    // The target is level with the start, so the line to it is 0 degrees; the loft of 0.2 raises
    // the launch to 18, which is 0.2 of a right angle.
    EXPECT_NEAR(data.theta, 18.0f, 1e-4f);
    // Under the fixture's gravity 10, a body leaving at that velocity lands at x 10.
    const float flight = 2.0f * data.velocityY / data.g;
    // After 2 * velocityY / g the body is back at its launch height, where the target lies, so the
    // way travelled in x must be the whole 10.
    EXPECT_NEAR(data.velocityX * flight, 10.0f, 1e-3f);
}

TEST_F(ProjectileTest, StraightShotFliesItsFacingAndIsRecycledAfterItsRange) {
    // An opponent is used because it faces left, which makes the arrow fly from x 10 towards 0.
    Character* shooter = Foe("201", {10, -2, 0});
    engine.StepFrames(5);
    Projectile* arrow = Projectile::CreateProjectile(Shot("50001"), shooter, {10, 1, 0}, {}, nullptr, {});
    Seconds(1.0f);
    EXPECT_NEAR(At(arrow).x, 0.0f, 0.1f) << "10 units/s to the left";
    EXPECT_NEAR(At(arrow).y, 1.0f, 1e-3f);
    EXPECT_TRUE(InFlight(arrow));
    // 2.05 s after the launch, just past the end of its life.
    Seconds(1.05f);
    EXPECT_FALSE(InFlight(arrow)) << "life = distance / speed = 2 s";
}

TEST_F(ProjectileTest, BlockingArrowBurstsOnItsFirstEnemyAndIgnoresTeammates) {
    Character* shooter = Archer({0, -2, 0});
    Character* mate = Spawn("201", TeamType::Player, {2, -2, 0});
    Character* foe = Foe("201", {4, -2, 0});
    Character* behind = Foe("201", {5, -2, 0});
    engine.StepFrames(5);
    for (Character* unit : {mate, foe, behind}) unit->SetState(CharacterState::ATTACK);
    const float mateBlood = mate->Blood();
    // Starting 4 to the left of the foe's body, the arrow has to cross the teammate at x 2 before
    // it gets there.
    Projectile* arrow =
        Projectile::CreateProjectile(Shot("50001"), shooter, foe->GetNode()->Find("Model/BodyBox")->Position() -
                                                                 glm::vec3(4, 0, 0), {}, nullptr, {});
    // At 10 units/s this is enough for 6 units, so the arrow would also have reached the unit at x
    // 5 had it not stopped at x 4.
    Seconds(0.6f);
    EXPECT_EQ(mate->Blood(), mateBlood) << "a shot without teammates flies through them";
    EXPECT_EQ(foe->Blood(), 40.0f);
    EXPECT_EQ(behind->Blood(), 50.0f);
    EXPECT_FALSE(InFlight(arrow));
}

TEST_F(ProjectileTest, AShotOutlivingItsShooterStillStopsAtTheFirstEnemy) {
    Character* shooter = Archer({0, -2, 0});
    Character* mate = Spawn("201", TeamType::Player, {4, -2, 0});
    Character* foe = Foe("201", {8, -2, 0});
    engine.StepFrames(5);
    for (Character* unit : {mate, foe}) unit->SetState(CharacterState::ATTACK);
    const glm::vec3 body = foe->GetNode()->Find("Model/BodyBox")->Position();
    Projectile* arrow = Projectile::CreateProjectile(Shot("50001"), shooter, body - glm::vec3(8, 0, 0), {}, nullptr, {});
    // The shooter goes after the launch but before the first frame of flight, so the arrow has to
    // tell friend from foe without it.
    engine::Node::Destroy(shooter->GetNode());
    const float foeBlood = foe->Blood();
    // 10 units of flight for a foe 8 away. The arrow's life is 2 s, so being switched off by now
    // means it was stopped, not that it ran out.
    Seconds(1.0f);
    EXPECT_FALSE(InFlight(arrow)) << "stopped at the foe, not flying through";
    EXPECT_EQ(foe->Blood(), foeBlood) << "nobody is left to deal its damage";
    EXPECT_TRUE(mate->GetNode()->ActiveSelf()) << "its own side is still passed by";
}

TEST_F(ProjectileTest, PiercingArrowBurstsAtEveryEnemyInARow) {
    Character* shooter = Archer({0, -2, 0});
    std::vector<Character*> row = {Foe("201", {3, -2, 0}), Foe("201", {4.5f, -2, 0}), Foe("201", {6, -2, 0})};
    engine.StepFrames(5);
    for (Character* unit : row) unit->SetState(CharacterState::ATTACK);
    const glm::vec3 body = row[0]->GetNode()->Find("Model/BodyBox")->Position();
    Projectile* arrow = Projectile::CreateProjectile(Shot("50002"), shooter, {0, body.y, 0}, {}, nullptr, {});
    Seconds(1.0f);
    // Each is down by a single hit of 10, so passing through a body does not hurt it again on
    // later frames.
    for (Character* unit : row) EXPECT_EQ(unit->Blood(), 40.0f);
    EXPECT_TRUE(InFlight(arrow));
}

TEST_F(ProjectileTest, BombBurstsOnlyOnceBelowItsTargetAfterAFifthOfASecond) {
    Character* shooter = Archer({0, -2, 0});
    Character* foe = Foe("201", {0.3f, -2, 0});
    engine.StepFrames(5);
    foe->SetState(CharacterState::ATTACK);
    // Launched from below the target: it is under its height at once, but not yet 0.2 s old.
    Projectile* bomb = Projectile::CreateProjectile(Shot("50003"), shooter, {0, -2.5f, 0}, {}, foe, foe->AimPoint);
    // Kept just under 0.2 s: the bomb already meets the height condition, so only its age can hold
    // it back.
    engine.StepFrames(8);  // 0.18 s
    EXPECT_TRUE(InFlight(bomb));
    EXPECT_EQ(foe->Blood(), 50.0f) << "a bomb does not burst on contact";
    Seconds(1.0f);
    EXPECT_FALSE(InFlight(bomb)) << "burst as it came down past the target's height";

    // Lobbed from above, it comes down on the target and bursts there.
    Projectile::CreateProjectile(Shot("50003"), shooter, {-2, 0, 0}, {}, foe, foe->AimPoint);
    Seconds(2.0f);
    // From 50 to 40 over both bombs, so only one of the two bursts cost the foe blood.
    EXPECT_EQ(foe->Blood(), 40.0f);
}

TEST_F(ProjectileTest, GroundRemainingArrowSticksHidesItsTrailAndGoesAtTheEndOfItsLife) {
    Character* shooter = Archer({0, -2, 0});
    engine.StepFrames(5);
    Projectile* arrow = Projectile::CreateProjectile(Shot("50004"), shooter, {0, 0, 0}, {}, nullptr, {});
    engine::Node* trail = arrow->GetNode()->Find("Effects/Trail");
    EXPECT_TRUE(trail->ActiveSelf());
    Seconds(1.0f);  // from y 0 it falls below the ground line -1.6 within 0.6 s
    EXPECT_TRUE(arrow->touchGround);
    // Gravity does not move a static body, which is why the position a second later can be
    // compared exactly.
    EXPECT_EQ(arrow->GetRigidbody2D()->BodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FALSE(trail->ActiveSelf());
    const glm::vec3 landed = At(arrow);
    Seconds(1.0f);
    EXPECT_EQ(At(arrow), landed);
    // Now 4.1 s after the launch; sticking in the ground did not keep the arrow beyond its life.
    Seconds(2.1f);
    EXPECT_FALSE(InFlight(arrow));
}

// The hero's bow: the angle and speed he draws it to.
class TestBow : public engine::ComponentT<TestBow>, public IBowAim {
public:
    float Degree() const override { return 60.0f; }
    float Speed() const override { return 8.0f; }
};

TEST_F(ProjectileTest, HeroArrowsTakeTheBowsAngleAndSpeed) {
    Character* hero = Archer({0, -2, 0});
    engine.StepFrames(5);
    // The leader flag and the bow must both be there before the launch, since the velocity is read
    // right after it with no frame in between.
    hero->isLeaderPlayer = true;
    hero->GetNode()->AddComponent<TestBow>();
    Projectile* arrow = Projectile::CreateProjectile(Shot("50005"), hero, {0, 0, 0}, {}, nullptr, {});
    const glm::vec2 velocity = arrow->GetRigidbody2D()->Velocity();
    // 8 * cos 60 degrees is 4, and the sine gives about 6.93 for y.
    EXPECT_NEAR(velocity.x, 4.0f, 1e-3f);
    EXPECT_NEAR(velocity.y, 8.0f * std::sin(glm::radians(60.0f)), 1e-3f);
}

}  // namespace
}  // namespace combattest
