// Spawned units with a lifetime, and the home screen's archer.
#include "engine/resources/Instantiate.h"
#include "game/battle/DestroySelf.h"
#include "game/battle/PlayerShootHelper.h"
#include "game/combat/Projectile.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/battle/HeroFixture.h"

namespace battletest {
namespace {

using TarnGame::DestroySelf;
using TarnGame::PlayerShootHelper;

class UnitLifetimeTest : public HeroTest {
protected:
    Character* Spawn(const char* id = "100") {
        const auto& units = Data().characterDataConfig.characterDataDictionary;
        const TarnGame::BornConfig born(glm::vec3(0.0f, -1.8f, 0.0f));
        return loader->GenerateOneUnit(units.at(id), TeamType::Player, &born);
    }
};

TEST_F(UnitLifetimeTest, ADefaultLifetimeEndsTwentySecondsAfterItStarts) {
    OpenQuiet();
    Character* unit = Spawn();
    ASSERT_NE(unit, nullptr);
    unit->GetNode()->AddComponent<DestroySelf>();
    Seconds(20.0f - 2 * kDt);
    EXPECT_FALSE(unit->IsDead);
    Seconds(3 * kDt);
    EXPECT_TRUE(unit->IsDead);
}

TEST_F(UnitLifetimeTest, AnAreaLifetimeEndsWhenTheUnitLeavesTheArea) {
    OpenQuiet();
    Character* unit = Spawn();
    ASSERT_NE(unit, nullptr);
    auto* lifetime = unit->GetNode()->AddComponent<DestroySelf>();
    lifetime->TimeBase = false;
    lifetime->AreaBase = true;
    // Standing, so that no step of its own clamps it back onto the field.
    unit->SwitchToIdleMovement(1);
    unit->GetNode()->SetPosition({39.9f, -1.8f, 0.0f});
    engine.StepFrames(1);
    EXPECT_FALSE(unit->IsDead);
    unit->GetNode()->SetPosition({40.1f, -1.8f, 0.0f});
    engine.StepFrames(1);
    EXPECT_TRUE(unit->IsDead);
}

// Nothing can hurt a rolling log, so the shipped one carries a lifetime of its own:
// summoned as a player summons it, it rolls on untouched and breaks when that runs out.
TEST_F(UnitLifetimeTest, ASummonedRollingLogBreaksWhenItsLifetimeRunsOut) {
    OpenQuiet();
    Character* log = Spawn("111");
    ASSERT_NE(log, nullptr);
    const DestroySelf* lifetime = log->GetNode()->GetComponent<DestroySelf>();
    ASSERT_NE(lifetime, nullptr) << "the shipped log has no lifetime";
    ASSERT_TRUE(lifetime->TimeBase);
    Seconds(lifetime->LifeCycle - 0.5f);
    EXPECT_FALSE(log->IsDead);
    EXPECT_FLOAT_EQ(log->Blood(), log->MaxBlood());
    Seconds(1.0f);
    EXPECT_TRUE(log->IsDead);
}

// The home screen's archer: the hero's figure, not set up for battle.
class HomeArcherTest : public BattleTest {
protected:
    void Stand(bool allow) {
        engine::Node* model = engine::Instantiate("Prefab/Character/Player");
        ASSERT_NE(model, nullptr);
        archer = model->GetComponent<Character>();
        helper = model->AddComponent<PlayerShootHelper>();
        helper->Init(archer, allow);
    }
    std::vector<Projectile*> Flying() {
        std::vector<Projectile*> found;
        for (const engine::Scene* scene : {&engine.Scenes().Active(), &engine.Scenes().Persistent()}) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                std::vector<Projectile*> more;
                scene->GetRoot(i)->GetComponentsInChildren(more, false);
                found.insert(found.end(), more.begin(), more.end());
            }
        }
        return found;
    }
    Character* archer = nullptr;
    PlayerShootHelper* helper = nullptr;
};

TEST_F(HomeArcherTest, ShootsItsVolleyAtAFixedAngleAndSpeed) {
    Stand(true);
    EXPECT_FALSE(archer->isLeaderPlayer);
    engine::Node* arm = archer->GetNode()->Find(PlayerShootHelper::kArmPath);
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(std::remainder(arm->LocalEulerAngles().z + 90.0f, 360.0f), 0.0f, 1e-3f);
    // The first beat comes after 1.767 s, and the arrow after the draw.
    Seconds(PlayerShootHelper::kBeat + 1.0f);
    EXPECT_TRUE(Flying().empty());
    Seconds(0.6f);
    const std::vector<Projectile*> arrows = Flying();
    ASSERT_EQ(arrows.size(), 1u) << AllErrors();
    const auto& record = *Data().attackDataConfig.projectileDataDictionary.at("500011");
    EXPECT_FLOAT_EQ(record.degree, PlayerShootHelper::kVolleyAngle);
    EXPECT_FLOAT_EQ(record.speed, PlayerShootHelper::kVolleySpeed);
    // The animations drew and loosed the bow without turning the held arm.
    EXPECT_NEAR(std::remainder(arm->LocalEulerAngles().z + 90.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HomeArcherTest, StandsStillWhenNotAllowed) {
    Stand(false);
    Seconds(6.0f);
    EXPECT_TRUE(Flying().empty());
}

}  // namespace
}  // namespace battletest
