/*
 * Plays particle effects through ParticleManager and follows them from the request to their end. A
 * kind is looked up in the loaded records. Ordinary kinds take a node from the ResourceManager
 * pool of their prefab and give it back after their duration, while kept kinds get a new instance
 * that stays under its parent. Time passes only through StepFrames, at 45 frames a second, so the
 * frame counts are chosen around the durations. Further tests cover random background effects, the
 * shipped effect of each kind, and a particle switched by skeleton events.
 */
#include <vector>

#include "ServicesFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/ResourceManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/ParticlePoolObject.h"
#include "game/services/RandomParticleObject.h"

using namespace TarnGame;

namespace {

// Adds up the systems on the node and below it, so an effect whose particles come only from a
// child layer still counts as visible.
int LiveParticles(engine::Node* node) {
    std::vector<engine::ParticleSystem*> systems;
    node->GetComponentsInChildren(systems, true);
    int count = 0;
    for (auto* system : systems) count += system->ParticleCount();
    return count;
}

class ParticleManagerTest : public ServicesTest {
protected:
    ParticleManager* Start() {
        // The records must be loaded before the manager starts, and the frame after adding it lets
        // that start run.
        LoadGameData();
        ParticleManager* manager = AddService<ParticleManager>();
        engine.StepFrames(1);
        return manager;
    }
};

TEST_F(ParticleManagerTest, KindsWithoutARecordOrTemplatePlayNothing) {
    ParticleManager* manager = Start();
    // Max and -1 lie outside the kinds that have records, and Broken_ice has a record whose prefab
    // is missing. All three return null instead of failing.
    EXPECT_EQ(manager->PlayEffect(ParticleType::Max, {0, 0, 0}, nullptr), nullptr);
    EXPECT_EQ(manager->PlayEffect(static_cast<ParticleType>(-1), {0, 0, 0}, nullptr), nullptr);
    EXPECT_EQ(manager->PlayEffect(ParticleType::Broken_ice, {0, 0, 0}, nullptr), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Invalide prefab name for pooling :Prefab/Missing", engine::LogLevel::Error));
    // A kind listed twice keeps its first record.
    EXPECT_TRUE(engine::Log::Contains("Fire_explosion appears more than once", engine::LogLevel::Error));
    // The flag tells which of the two records was kept: false is the value of the first.
    EXPECT_FALSE(manager->Find(ParticleType::Fire_explosion)->notDestroy);
}

TEST_F(ParticleManagerTest, APooledEffectPlaysFacesItsDirectionAndComesBackAfterItsDuration) {
    ParticleManager* manager = Start();
    engine::Node* parent = engine::Node::Create("Parent");
    parent->SetPosition({10, 0, 0});
    // The parent is moved and scaled so that world and local placement differ: world (12, 1) is
    // local (1, 0.5) here, and the checks below want the world point.
    parent->SetLocalScale({2, 2, 1});

    engine::Node* node = manager->PlayEffect(ParticleType::Fire_explosion, {12, 1, 0}, parent, Direction::Left);
    ASSERT_NE(node, nullptr);
    auto* effect = node->GetComponent<ParticlePoolObject>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->duration, 1.5f);
    EXPECT_EQ(node->Parent(), parent);
    // Left mirrors the effect by a local x scale of -1. The parent's scale of 2 is not compensated
    // for.
    EXPECT_EQ(node->LocalScale(), glm::vec3(-1, 1, 1));
    EXPECT_NEAR(node->Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(node->Position().y, 1.0f, 1e-4f);
    EXPECT_TRUE(node->ActiveInHierarchy());

    engine.StepFrames(2);
    // The effect's own system must have particles, and the sum over the whole node must be larger,
    // which only a playing child can bring about.
    EXPECT_GT(effect->Particle()->ParticleCount(), 0);
    EXPECT_GT(LiveParticles(node), effect->Particle()->ParticleCount()) << "the child layer plays too";

    // Out for 1.5 s, stopped, back 0.1 s later (frames of 1/45 s).
    engine.StepFrames(68);  // 1.56 s since the play
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_FALSE(effect->isPooled);
    engine.StepFrames(3);  // 1.62 s
    EXPECT_TRUE(effect->isPooled);
    EXPECT_FALSE(node->ActiveSelf());
    // Pools are found by the prefab's path.
    Pool* pool = ResourceManager::Instance().FindPool("Prefab/Effect");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ObjectsInUse(), 0);

    // The last returned is handed out first; the scale is reset on every play.
    engine::Node* again = manager->PlayEffect(ParticleType::Fire_explosion, {0, 0, 0}, nullptr, Direction::Right);
    EXPECT_EQ(again, node);
    EXPECT_EQ(again->LocalScale(), glm::vec3(1, 1, 1));
    // The first node is out again, so the pool must supply a different one. Up leaves the scale
    // unmirrored, as Right does.
    engine::Node* third = manager->PlayEffect(ParticleType::Fire_explosion, {0, 0, 0}, nullptr, Direction::Up);
    EXPECT_NE(third, node);
    EXPECT_EQ(third->LocalScale(), glm::vec3(1, 1, 1));
}

TEST_F(ParticleManagerTest, ARotatedPlayTakesTheWorldRotationAndIgnoresTheDirection) {
    ParticleManager* manager = Start();
    const glm::quat rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // This overload takes a rotation. Left would give an x scale of -1 in the other one, but here
    // the scale stays at 1.
    engine::Node* node = manager->PlayEffect(ParticleType::Fire_explosion, rotation, {1, 2, 0}, nullptr, Direction::Left);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(node->LocalScale(), glm::vec3(1, 1, 1));
}

TEST_F(ParticleManagerTest, AKeptEffectIsANewInstanceThatStays) {
    ParticleManager* manager = Start();
    engine::Node* parent = engine::Node::Create("Roster");
    parent->SetPosition({5, 5, 0});
    engine::Node* first = manager->PlayEffect(ParticleType::HomeSceneUnlockCharacter, {6, 5, 0}, parent, Direction::Left);
    engine::Node* second = manager->PlayEffect(ParticleType::HomeSceneUnlockCharacter, {6, 5, 0}, parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Parent(), parent);
    EXPECT_NEAR(first->Position().x, 6.0f, 1e-4f);
    EXPECT_EQ(first->LocalScale(), glm::vec3(-1, 1, 1));
    // Without this component nothing counts down for the effect, and no pool exists for its prefab
    // either, as the last check shows.
    EXPECT_EQ(first->GetComponent<ParticlePoolObject>(), nullptr);
    engine.StepFrames(2);
    EXPECT_GT(LiveParticles(first), 0);

    // Four seconds, well beyond the time after which a pooled effect would have gone back.
    engine.StepFrames(180);
    EXPECT_TRUE(first->ActiveInHierarchy()) << "never returned";
    EXPECT_EQ(first->Parent(), parent);
    EXPECT_EQ(ResourceManager::Instance().FindPool("Prefab/Kept"), nullptr);
}

TEST_F(ParticleManagerTest, AnEffectDestroyedWithItsParentIsNotReturned) {
    ParticleManager* manager = Start();
    engine::Node* parent = engine::Node::Create("Doomed");
    engine::Node* node = manager->PlayEffect(ParticleType::Fire_explosion, {0, 0, 0}, parent);
    ASSERT_NE(node, nullptr);
    engine::Node::Destroy(parent);
    // Two seconds pass the moment, 1.6 s after the play, at which the effect would have been
    // returned. By then its node is gone with the parent.
    engine.StepFrames(90);
    Pool* pool = ResourceManager::Instance().FindPool("Prefab/Effect");
    // The destroyed node never came back, so the pool goes on counting it as in use. The next play
    // has to get another node.
    EXPECT_EQ(pool->ObjectsInUse(), 1);
    EXPECT_NE(manager->PlayEffect(ParticleType::Fire_explosion, {0, 0, 0}, nullptr), nullptr) << "the pool still serves";
}

TEST_F(ParticleManagerTest, RandomEffectsPlayPerSlotAndNeverWithoutSlots) {
    Start();
    engine::Node* background = engine::Node::Create("Background");
    // A plain object and not a component: no engine step drives it, so the test calls Update
    // itself before each frame.
    RandomParticleObject none;
    none.parent = background;
    none.effectType = ParticleType::Fire_explosion;
    // In the 45 frames, one second, an interval of 0.1 s would let a slot play about ten times.
    // With an amount of 0 there is no slot to do so.
    none.minInterval = none.maxInterval = 0.1f;
    none.amount = 0;
    none.Init();
    for (int i = 0; i < 45; ++i) {
        none.Update();
        engine.StepFrames(1);
    }
    EXPECT_EQ(background->ChildCount(), 0u);

    // The copy keeps the parent and the kind. Init has to run again after the changes, since it
    // makes one countdown for each slot.
    RandomParticleObject scatter = none;
    scatter.amount = 2;
    scatter.minPosition = {-1, 0, 0};
    scatter.maxPosition = {1, 2, 0};
    scatter.minInterval = 0.5f;
    scatter.maxInterval = 1.0f;
    scatter.Init();
    ASSERT_EQ(scatter.currentTimeArray.size(), 2u);
    // Ten frames are 0.22 s, less than the shortest interval of 0.5 s.
    for (int i = 0; i < 10; ++i) {
        scatter.Update();
        engine.StepFrames(1);
    }
    EXPECT_EQ(background->ChildCount(), 0u) << "no countdown ends before the minimum interval";
    for (int i = 0; i < 35; ++i) {
        scatter.Update();
        engine.StepFrames(1);
    }
    // After 45 frames in all, one second, even the longest countdown has ended, so both slots have
    // played. There can be more than two, because a countdown of about 0.5 s may end twice.
    ASSERT_GE(background->ChildCount(), 2u);
    engine::Node* effect = background->GetChild(0);
    EXPECT_EQ(effect->LocalScale(), glm::vec3(1, 1, 1));
    // The background stands at the origin and the range for y is 0 to 2, measured in the parent's
    // space.
    EXPECT_GE(effect->LocalPosition().y, 0.0f);
    EXPECT_LE(effect->LocalPosition().y, 2.0f);
}

// Every kind the game names has a visible effect in the shipped content.
class ShippedParticlesTest : public ServicesTest {
protected:
    ShippedParticlesTest() : ServicesTest(kShipped) {}
};

TEST_F(ShippedParticlesTest, EveryParticleTypeHasAWorkingEffect) {
    TarnGameData& tables = LoadGameData();
    ParticleManager* manager = AddService<ParticleManager>();
    engine.StepFrames(1);
    // Drops what loading and starting logged, so that the counts of 0 at the end speak only of
    // playing the effects.
    engine::Log::ClearCapture();
    // HomeSceneUnlockCharacter is taken as the last kind. A kind added after it would not be
    // visited until this bound is moved.
    for (int value = 0; value <= static_cast<int>(ParticleType::HomeSceneUnlockCharacter); ++value) {
        const auto type = static_cast<ParticleType>(value);
        const std::string name(ParticleTypeExtensions::AsString(type));
        int records = 0;
        for (const ParticleObject& record : tables.particleObjectArray) records += record.particleType == type;
        // One record exactly: with none the kind would be silent, and a second one would be
        // ignored with an error.
        EXPECT_EQ(records, 1) << name;

        engine::Node* node = manager->PlayEffect(type, {static_cast<float>(value), 0, 0}, nullptr, Direction::Left);
        ASSERT_NE(node, nullptr) << name;
        engine.StepFrames(3);
        EXPECT_GT(LiveParticles(node), 0) << name << " shows particles";
        // Kept effects have no such component, so the checks on duration and return are left out
        // for them.
        if (auto* effect = node->GetComponent<ParticlePoolObject>()) {
            EXPECT_GT(effect->duration, 0.2f) << name;
            EXPECT_LE(effect->duration, 2.0f) << name;
            // The margin of 0.2 s covers the 0.1 s between stopping and returning. For 1.5 s this
            // steps 76 frames, and with the 3 before it that makes 1.76 s, past the return at 1.6
            // s.
            engine.StepFrames(static_cast<int>((effect->duration + 0.2f) * 45.0f));
            EXPECT_TRUE(effect->isPooled) << name << " goes back to its pool";
        }
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
    engine::RenderModule::Get().DrawFrame();
}

}  // namespace

#include "game/services/ParticleShowController.h"
#include "skeleton/BoneFollower.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonModule.h"

namespace {

// The skeleton components must be registered and their module installed in the engine before a
// test builds its nodes.
class ParticleShowControllerTest : public ServicesTest {
protected:
    ParticleShowControllerTest() {
        skeleton::RegisterSkeletonComponents();
        skeleton::InstallSkeleton(engine);
    }
};

TEST_F(ParticleShowControllerTest, TheFollowedBonesShowAndHideEventsSwitchTheParticle) {
    engine::Node* node = engine::Node::Create("Caster");
    auto* animation = node->AddComponent<skeleton::SkeletonAnimation>();
    animation->SetSkeletonDataPath("Skeleton/Caster");
    // The data path has to be set before this call, which builds the skeleton from it. Without a
    // valid skeleton the rest would test nothing, hence the ASSERT.
    animation->Initialize();
    ASSERT_TRUE(animation->Valid());
    auto* follower = node->AddComponent<skeleton::BoneFollower>();
    follower->SetSkeletonAnimation(animation);
    follower->SetBoneName("hand");
    auto* controller = node->AddComponent<TarnGame::ParticleShowController>();
    engine::Node* glow = engine::Node::Create("Glow", node);
    // Starts switched off, so the first true below can come only from an event.
    glow->SetActive(false);
    controller->particle = glow;
    // Lets the controller start before the animation plays, so it is already listening when the
    // first event arrives.
    engine.StepFrames(1);
    animation->SetAnimation("cast", false);

    // Steps on until the given game time and reads the state there. Time only moves forward, so
    // the calls must come in rising order, and each check builds on the state left by the one
    // before.
    auto activeAt = [&](float seconds) {
        while (engine::Time::GameTime() < seconds) engine.StepFrames(1);
        return glow->ActiveSelf();
    };
    EXPECT_TRUE(activeAt(0.2f)) << "hand_show";
    EXPECT_FALSE(activeAt(0.4f)) << "hand_hide";
    // The glow was already hidden at 0.4 s, so an event of another bone that was wrongly accepted
    // would show it here.
    EXPECT_FALSE(activeAt(0.6f)) << "another bone's event is ignored";
    EXPECT_TRUE(activeAt(0.8f)) << "a name that holds hand_show";
}

}  // namespace
