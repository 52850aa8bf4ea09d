/*
 * Tests the object pools kept by the ResourceManager singleton. A request by name creates the pool
 * if a size is given, grows it when only one idle object is left, and hands out an active node;
 * returning a node deactivates it and hangs it under the pool's root. The pool name stored in each
 * PoolObject is what leads a node back to its pool. Tests follow the idle, in-use and spare counts
 * through these steps, so the expected numbers depend on every earlier request in the same test.
 */
#include <algorithm>

#include "FrameworkFixture.h"
#include "engine/core/Node.h"
#include "game/framework/ResourceManager.h"

using namespace TarnGame;

namespace {

// Takes the place of the plain PoolObject on pooled nodes and notes each InitOnce call by address,
// so missed and repeated calls both show.
struct CountingObject : engine::ComponentT<CountingObject, PoolObject> {
    // Shared by all instances, so a test has to clear it first.
    static inline std::vector<const CountingObject*> initialised;
    void InitOnce() override { initialised.push_back(this); }
};

// Serves both as the template's resource path and as the name of its pool.
constexpr const char* kEffect = "Prefab/Effect";

}  // namespace

TEST_F(FrameworkTest, FirstRequestMakesThePoolAndKeepsOneBack) {
    ResourceManager& manager = ResourceManager::Instance();
    EXPECT_EQ(manager.GetNode()->Name(), "ResourceManager");
    EXPECT_EQ(manager.GetNode()->GetScene(), &engine.Scenes().Persistent());

    CountingObject::initialised.clear();
    // Asking for 2 makes 3, because a pool always keeps one object back to copy from.
    engine::Node* node = manager.GetObjectFromPool(kEffect, true, 2, PoolObjectTypeOf<CountingObject>());
    ASSERT_NE(node, nullptr);
    Pool* pool = manager.FindPool(kEffect);
    EXPECT_EQ(pool->IdleCount(), 2) << "made with 3, one handed out";
    EXPECT_EQ(pool->ObjectsInUse(), 1);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(node->Name(), kEffect);
    EXPECT_NE(node->Find("Spark"), nullptr) << "a copy of the template";
    auto* po = node->GetComponent<CountingObject>();
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(po->poolName, kEffect);
    EXPECT_FALSE(po->isPooled);
    EXPECT_EQ(pool->RootObj()->Name(), "Prefab/EffectPool");
    EXPECT_EQ(pool->RootObj()->Parent(), manager.GetNode());

    // Every object, copies included, had InitOnce exactly once.
    std::vector<CountingObject*> all;
    manager.GetNode()->GetComponentsInChildren(all, true);
    ASSERT_EQ(all.size(), 3u);
    std::vector<const CountingObject*> made(all.begin(), all.end());
    // Both lists are sorted since the order of creation does not matter; equal lists mean no
    // object was left out or initialised twice.
    std::sort(made.begin(), made.end());
    std::sort(CountingObject::initialised.begin(), CountingObject::initialised.end());
    EXPECT_EQ(CountingObject::initialised, made);
}

TEST_F(FrameworkTest, MissingPoolsAndTemplatesYieldNothing) {
    ResourceManager& manager = ResourceManager::Instance();
    // With a size of 0 a request may use an existing pool but does not create one.
    EXPECT_EQ(manager.GetObjectFromPool(kEffect, true, 0), nullptr);
    EXPECT_EQ(manager.FindPool(kEffect), nullptr);

    EXPECT_EQ(manager.GetObjectFromPool("Prefab/Nothing", true, 3), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[ResourceManager] Invalide prefab name for pooling :Prefab/Nothing",
                                      engine::LogLevel::Error));
    EXPECT_EQ(manager.FindPool("Prefab/Nothing"), nullptr);

    // The last argument builds the pool from an empty node, so the name need not match a resource.
    // Of the 21 objects made, 20 stay idle.
    engine::Node* text = manager.GetObjectFromPool("BloodText", true, 20, nullptr, true);
    ASSERT_NE(text, nullptr) << "an empty template needs no resource";
    // No component type was passed, so the plain PoolObject is added.
    EXPECT_NE(text->GetComponent<PoolObject>(), nullptr);
    EXPECT_EQ(manager.FindPool("BloodText")->IdleCount(), 20);
}

TEST_F(FrameworkTest, PoolsGrowByTheirInflationRule) {
    ResourceManager& manager = ResourceManager::Instance();
    // The pool starts with 2 objects. The first request leaves one idle, and each of the other
    // four adds one object and hands one out, which ends at 5 in use and 1 idle.
    for (int i = 0; i < 5; ++i) manager.GetObjectFromPool(kEffect, true, 1);
    Pool* increment = manager.FindPool(kEffect);
    EXPECT_EQ(increment->ObjectsInUse(), 5);
    EXPECT_EQ(increment->IdleCount(), 1);

    manager.InitPool("Doubling", 5, PoolInflationType::DOUBLE, nullptr, true);
    Pool* doubling = manager.FindPool("Doubling");
    ASSERT_EQ(doubling->IdleCount(), 6);
    for (int i = 0; i < 5; ++i) manager.GetObjectFromPool("Doubling");
    EXPECT_EQ(doubling->IdleCount(), 1) << "no growth while two are idle";
    manager.GetObjectFromPool("Doubling");
    // 5 in use and 1 idle: grows by 6, then hands one out.
    EXPECT_EQ(doubling->ObjectsInUse(), 6);
    EXPECT_EQ(doubling->IdleCount(), 6);
}

TEST_F(FrameworkTest, ReservedSparesServeTheRequestsThatWouldHaveMadeCopies) {
    ResourceManager& manager = ResourceManager::Instance();
    manager.InitPool("Texts", 2, PoolInflationType::INCREMENT, nullptr, true);
    Pool* pool = manager.FindPool("Texts");
    engine::Node* first = manager.GetObjectFromPool("Texts");
    // Puts all 3 objects back, with this one on top, so that the next request has a known answer.
    manager.ReturnObjectToPool(first);
    // Room for 6 plus the one kept back is 7 objects; 3 exist, so 4 spares are made. They are not
    // counted as idle.
    pool->Reserve(6);
    const std::size_t made = pool->RootObj()->ChildCount();
    EXPECT_EQ(made, 7u) << "room for six, and the one kept back";
    EXPECT_EQ(pool->IdleCount(), 3) << "spares wait aside";
    EXPECT_EQ(manager.GetObjectFromPool("Texts"), first) << "the same object as without spares";
    // With the request above that makes six: two are served from the idle objects and four use up
    // the spares.
    for (int i = 0; i < 5; ++i) manager.GetObjectFromPool("Texts");
    EXPECT_EQ(pool->RootObj()->ChildCount(), made) << "no copy made while spares last";
    EXPECT_EQ(pool->SpareCount(), 0);
    EXPECT_EQ(pool->IdleCount(), 1);
    // Six are in use already, so room for 3 asks for nothing new.
    pool->Reserve(3);
    EXPECT_EQ(pool->SpareCount(), 0) << "fewer than in use already: nothing to make";
}

TEST_F(FrameworkTest, ReturningTwiceCountsTwiceButPoolsOnce) {
    ResourceManager& manager = ResourceManager::Instance();
    engine::Node* parent = engine::Node::Create("Battle");
    engine::Node* node = manager.GetObjectFromPool(kEffect, true, 1);
    node->SetParent(parent);
    Pool* pool = manager.FindPool(kEffect);
    const int idle = pool->IdleCount();

    // Each return lowers the in-use count, here from 1 to 0 and then -1, but the isPooled flag
    // keeps the node from entering the idle list twice.
    manager.ReturnObjectToPool(node);
    manager.ReturnObjectToPool(node);
    EXPECT_EQ(pool->IdleCount(), idle + 1);
    EXPECT_EQ(pool->ObjectsInUse(), -1);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(node->Parent(), pool->RootObj());
    EXPECT_TRUE(node->GetComponent<PoolObject>()->isPooled);

    // The last returned is handed out first.
    EXPECT_EQ(manager.GetObjectFromPool(kEffect), node);

    // A pool accepts an object by this name alone, so after the change BloodText takes the node
    // and its former pool refuses it.
    node->GetComponent<PoolObject>()->poolName = "BloodText";
    manager.InitPool("BloodText", 1, PoolInflationType::INCREMENT, nullptr, true);
    manager.FindPool("BloodText")->ReturnObjectToPool(node->GetComponent<PoolObject>());
    EXPECT_FALSE(engine::Log::Contains("incorrect pool"));
    pool->ReturnObjectToPool(node->GetComponent<PoolObject>());
    EXPECT_TRUE(engine::Log::Contains("Trying to add object to incorrect pool BloodText Prefab/Effect",
                                      engine::LogLevel::Error));
}

TEST_F(FrameworkTest, ReturnTransformDetachesAndClearedPoolsLeaveObjectsInUse) {
    ResourceManager& manager = ResourceManager::Instance();
    engine::Node* parent = engine::Node::Create("Battle");
    engine::Node* returned = manager.GetObjectFromPool(kEffect, true, 1);
    returned->SetParent(parent);
    returned->SetLocalPosition({3, 4, 0});
    engine::Node* kept = manager.GetObjectFromPool(kEffect, true, 1);
    // Under a parent outside the pool, this node is out of reach when the pool's root is
    // destroyed.
    kept->SetParent(parent);

    manager.ReturnTransformToPool(returned);
    // The node moves back under the pool's root, and its local position is carried over unchanged
    // instead of being reset.
    EXPECT_FALSE(returned->ActiveSelf());
    EXPECT_EQ(returned->Parent(), manager.FindPool(kEffect)->RootObj());
    EXPECT_EQ(returned->LocalPosition(), glm::vec3(3, 4, 0)) << "local values are kept";

    manager.ClearPool();
    engine.StepFrames(1);
    EXPECT_TRUE(manager.poolDict.empty());
    // Its pool no longer exists, so the call changes nothing: the node stays active and under its
    // parent.
    manager.ReturnObjectToPool(kept);
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_EQ(kept->Parent(), parent);
    EXPECT_EQ(manager.GetNode()->ChildCount(), 0u) << "idle objects went with their pool";
}

TEST_F(FrameworkTest, EffectsOnAVictimGoBackToTheirOwnPoolWithIt) {
    ResourceManager& manager = ResourceManager::Instance();
    manager.InitPool("Victim", 1, PoolInflationType::INCREMENT, nullptr, true);
    engine::Node* victim = manager.GetObjectFromPool("Victim");
    engine::Node* hit = manager.GetObjectFromPool(kEffect, true, 2);
    engine::Node* onHit = manager.GetObjectFromPool(kEffect, true, 2);
    hit->SetParent(victim);
    // One effect hangs on the other, so the return has to search the whole subtree and not just
    // the victim's direct children.
    onHit->SetParent(hit);
    Pool* effects = manager.FindPool(kEffect);
    // The first request made 3 objects and left 2 idle; the second took one of those, so this is 1
    // and the return brings it to 3.
    const int idle = effects->IdleCount();

    // Pooled objects below the victim go back to their own pools first. Left in place, they would
    // be lost to the effect pool and come out again with the next victim.
    manager.ReturnObjectToPool(victim);
    for (engine::Node* effect : {hit, onHit}) {
        EXPECT_TRUE(effect->GetComponent<PoolObject>()->isPooled);
        EXPECT_EQ(effect->Parent(), effects->RootObj()) << "not left inside the idle victim";
    }
    EXPECT_EQ(effects->IdleCount(), idle + 2);
    EXPECT_EQ(effects->ObjectsInUse(), 0);
    EXPECT_TRUE(victim->GetComponent<PoolObject>()->isPooled);
    EXPECT_EQ(victim->ChildCount(), 0u);
}
