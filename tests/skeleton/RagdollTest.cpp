#include <box2d/box2d.h>

#include "SkeletonFixture.h"
#include "engine/core/Node.h"
#include "skeleton/RagdollWorld.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonRagdoll2D.h"

using skeleton::SkeletonAnimation;
using skeleton::SkeletonRagdoll2D;

namespace {
struct Doll {
    engine::Node* node;
    SkeletonAnimation* animation;
    SkeletonRagdoll2D* ragdoll;
};
Doll MakeDoll(glm::vec3 at) {
    engine::Node* node = engine::Node::Create("Skeleton");
    node->SetLocalPosition(at);
    auto made = std::make_unique<SkeletonAnimation>();
    made->SetSkeletonDataPath("Skeleton/Arm");
    made->SetAnimation("swing", true);
    auto* animation = static_cast<SkeletonAnimation*>(node->AddComponent(std::move(made)));
    return {node, animation, node->AddComponent<SkeletonRagdoll2D>()};
}
}  // namespace

TEST_F(SkeletonTest, RagdollBonesFallAsJoinedBodiesAndReturnToTheAnimation) {
    skeleton::RagdollWorld::Find()->SetGround(0);
    Doll doll = MakeDoll({0, 3, 0});
    const glm::vec3 handBefore = doll.animation->BoneWorldPosition("hand");
    ASSERT_TRUE(doll.ragdoll->Apply());
    ASSERT_TRUE(doll.ragdoll->IsActive());
    EXPECT_NE(doll.ragdoll->BodyOf("hand"), nullptr);
    EXPECT_EQ(doll.ragdoll->BodyOf("nobody"), nullptr);
    bool hangs = false;
    for (b2JointEdge* j = doll.ragdoll->BodyOf("lower")->GetJointList(); j; j = j->next)
        hangs = hangs || j->other == doll.ragdoll->BodyOf("upper");
    EXPECT_TRUE(hangs) << "a limb hangs on its parent";
    engine.StepFrames(1);
    EXPECT_NEAR(doll.animation->BoneWorldPosition("hand").y, handBefore.y, 0.05f) << "bodies start where the pose was";

    engine.StepFrames(135);  // three seconds
    const glm::vec3 rest = doll.animation->BoneWorldPosition("root");
    EXPECT_LT(rest.y, 0.5f) << "fell";
    EXPECT_GT(rest.y, -0.5f) << "onto the ground";
    const b2Vec2 hand = doll.ragdoll->BodyOf("hand")->GetPosition();
    EXPECT_NEAR(doll.animation->BoneWorldPosition("hand").x, hand.x, 1e-3) << "bones sit on their bodies";
    EXPECT_NEAR(doll.animation->BoneWorldPosition("hand").y, hand.y, 1e-3);

    doll.ragdoll->Remove();
    EXPECT_FALSE(doll.ragdoll->IsActive());
    engine.StepFrames(1);
    EXPECT_NEAR(doll.animation->BoneWorldPosition("root").y, 3, 1e-4) << "the animation has the bones again";
}

TEST_F(SkeletonTest, RagdollForcesLayersAndDisabling) {
    Doll pushed = MakeDoll({0, 50, 0});
    Doll still = MakeDoll({20, 50, 0});  // apart, so that the two do not collide
    ASSERT_TRUE(pushed.ragdoll->Apply());
    ASSERT_TRUE(still.ragdoll->Apply());
    EXPECT_TRUE(pushed.ragdoll->AddForce("root", {400, 0}));
    EXPECT_FALSE(pushed.ragdoll->AddForce("nobody", {400, 0}));
    engine.StepFrames(10);
    EXPECT_GT(pushed.animation->BoneWorldPosition("root").x, still.animation->BoneWorldPosition("root").x - 20 + 0.5f);

    pushed.ragdoll->SetColliderLayer(9);
    EXPECT_EQ(pushed.ragdoll->BodyOf("upper")->GetFixtureList()->GetFilterData().categoryBits, 1u << 9);
    const std::size_t bodies = static_cast<std::size_t>(skeleton::RagdollWorld::Find()->World().GetBodyCount());
    pushed.ragdoll->SetEnabled(false);
    EXPECT_EQ(static_cast<std::size_t>(skeleton::RagdollWorld::Find()->World().GetBodyCount()), bodies - 4)
        << "disabling takes the bodies out";
}
