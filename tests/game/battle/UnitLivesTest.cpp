// Shipped units over more than one life, and the hero's launch point.
#include "tests/game/battle/BattleFixture.h"

#include "game/combat/AttackMovement.h"
#include "skeleton/SkeletonAnimation.h"

namespace battletest {
namespace {

// Takes loaded units through set-up, a second set-up and death, and checks that nothing of an old
// life leaks into the next; it also checks where the hero's arrows start. Effects are measured by
// the blood posts a unit sends after a marked position in the record of posts, and by the speed in
// its data.
class UnitLivesTest : public BattleTest {
protected:
    // Pass posts.size() taken beforehand as `from` to leave out what was posted earlier; each
    // match adds 1.
    std::size_t BloodChangesOf(const Character* unit, std::size_t from) const {
        std::size_t count = 0;
        for (std::size_t i = from; i < posts.size(); ++i)
            count += posts[i].type == TarnEventType::CHANGE_BLOOD && posts[i].sender == unit;
        return count;
    }
};

// The rider's passive rush: a box on itself at every set-up, then a rush.
TEST_F(UnitLivesTest, APassiveAttackRunsOncePerSetUpAndItsRushOncePerLife) {
    OpenQuiet();
    auto rider = Data().characterDataConfig.characterDataDictionary.at("103");
    // The rush changes this very record, so the plain speed is saved before the unit exists.
    const float walk = rider->speed_forward;
    std::size_t mark = posts.size();
    Character* unit = loader->GenerateOneUnit(rider, TeamType::Player);
    ASSERT_NE(unit, nullptr);
    Seconds(0.5f);
    const std::size_t firstLife = BloodChangesOf(unit, mark);
    // Without this, a passive that never fired would pass the later comparison as 0 against 0.
    ASSERT_GT(firstLife, 0u);
    Seconds(3.0f);
    const float rushed = rider->speed_forward;
    EXPECT_GT(rushed, walk);

    // Its next life, as from its pool.
    mark = posts.size();
    // Set up again without dying first, so set-up itself has to undo the old rush. If it did not,
    // the new rush would build on the raised speed.
    unit->Initialize(TeamType::Player, rider, CharacterState::IDLE_FIGHT);
    Seconds(0.5f);
    EXPECT_EQ(BloodChangesOf(unit, mark), firstLife) << "the passive fired once, not twice";
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(rider->speed_forward, rushed) << "the old life's rush ended with it";

    unit->SwitchToDeathMovement(DamageInfo(), false);
    // Death puts the plain speed back at once, with no frame in between.
    EXPECT_FLOAT_EQ(rider->speed_forward, walk);
}

TEST_F(UnitLivesTest, TheHeroShootsFromHisHandNotFromHisFeet) {
    OpenQuiet();
    Character* hero = flow->Player();
    ASSERT_NE(hero, nullptr);
    skeleton::SkeletonAnimation* arm = AttackMovement::SkeletonWithBone(*hero, "shou");
    ASSERT_NE(arm, nullptr) << "one of his skeletons carries the hand";
    const glm::vec3 launch = AttackMovement::GetBasePosition(*hero);
    // No frame runs between the two reads, so the pose is the same and the points can be compared
    // exactly.
    EXPECT_EQ(launch, arm->BoneWorldPosition("shou"));
    EXPECT_GT(launch.y, hero->GetNode()->Position().y + 0.3f);
}

}  // namespace
}  // namespace battletest
