/*
 * Checks that a ragdoll takes an arm's bones over from its animation, moves them as Box2D bodies
 * and hands them back. Apply creates the bodies at the current pose, stepping the engine moves
 * them, and Remove or disabling takes them away. The bodies live in one RagdollWorld, where the
 * tests set the ground or gravity before any doll is active. Two tests cover the shapes, which are
 * taken out of the world while nothing is near.
 */
#include <box2d/box2d.h>

#include "SkeletonFixture.h"
#include "engine/core/Node.h"
#include "skeleton/RagdollWorld.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonRagdoll2D.h"

using skeleton::SkeletonAnimation;
using skeleton::SkeletonRagdoll2D;

namespace {
// Borrowed pointers: the node owns both components.
struct Doll {
    engine::Node* node;
    SkeletonAnimation* animation;
    SkeletonRagdoll2D* ragdoll;
};
// The animation is added before the ragdoll that takes over its bones. Here the node carries no
// MeshRenderer, as bodies and bones are all these tests read.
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
    // Taken before Apply, to compare with the hand once the bodies drive it.
    const glm::vec3 handBefore = doll.animation->BoneWorldPosition("hand");
    ASSERT_TRUE(doll.ragdoll->Apply());
    ASSERT_TRUE(doll.ragdoll->IsActive());
    EXPECT_NE(doll.ragdoll->BodyOf("hand"), nullptr);
    EXPECT_EQ(doll.ragdoll->BodyOf("nobody"), nullptr);
    bool hangs = false;
    // Box2D keeps a body's joints in a linked list, and other is the body at the far end, so this
    // looks for a joint between lower and upper.
    for (b2JointEdge* j = doll.ragdoll->BodyOf("lower")->GetJointList(); j; j = j->next)
        hangs = hangs || j->other == doll.ragdoll->BodyOf("upper");
    EXPECT_TRUE(hangs) << "a limb hangs on its parent";
    engine.StepFrames(1);
    // The tolerance leaves room for what the hand falls in the single frame.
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
    // The node never moved, so the animated root is back at the node's height of 3, although the
    // bodies lay on the ground.
    EXPECT_NEAR(doll.animation->BoneWorldPosition("root").y, 3, 1e-4) << "the animation has the bones again";
}

TEST_F(SkeletonTest, RagdollForcesAndDisabling) {
    Doll pushed = MakeDoll({0, 50, 0});
    Doll still = MakeDoll({20, 50, 0});  // apart, so that the two do not collide
    ASSERT_TRUE(pushed.ragdoll->Apply());
    ASSERT_TRUE(still.ragdoll->Apply());
    EXPECT_TRUE(pushed.ragdoll->AddForce("root", {400, 0}));
    EXPECT_FALSE(pushed.ragdoll->AddForce("nobody", {400, 0}));
    engine.StepFrames(10);
    // Both dolls fall alike, so only x is compared. Taking off the 20 between their starting
    // points leaves the distance the force moved the first one, which must exceed 0.5.
    EXPECT_GT(pushed.animation->BoneWorldPosition("root").x, still.animation->BoneWorldPosition("root").x - 20 + 0.5f);

    const std::size_t bodies = static_cast<std::size_t>(skeleton::RagdollWorld::Find()->World().GetBodyCount());
    pushed.ragdoll->SetEnabled(false);
    // The arm has four bones with a body each, so the count drops by 4 and the other doll keeps
    // its own.
    EXPECT_EQ(static_cast<std::size_t>(skeleton::RagdollWorld::Find()->World().GetBodyCount()), bodies - 4)
        << "disabling takes the bodies out";
}

TEST_F(SkeletonTest, RagdollShapesLeaveTheWorldWhileNothingIsNearAndComeBackBeforeTheyTouch) {
    skeleton::RagdollWorld::Find()->SetGround(0);
    Doll low = MakeDoll({-40, 3, 0});
    Doll high = MakeDoll({0, 80, 0});
    Doll thrown = MakeDoll({40, 80, 0});
    for (Doll* doll : {&low, &high, &thrown}) ASSERT_TRUE(doll->ragdoll->Apply());
    // As fast as a body goes: about two units a step, straight at the ground.
    thrown.ragdoll->AddForce("root", {0, -1e6f});
    engine.StepFrames(1);
    EXPECT_TRUE(low.ragdoll->HasShapes()) << "the ground is near";
    EXPECT_FALSE(high.ragdoll->HasShapes()) << "nothing is near";
    EXPECT_EQ(high.ragdoll->BodyOf("upper")->GetFixtureList(), nullptr);
    // With its fixtures gone the body has nothing to take a mass from, yet it must still weigh 1,
    // or it would move differently while its shapes are out.
    EXPECT_GT(high.ragdoll->BodyOf("upper")->GetMass(), 0.99f) << "a limb keeps its mass without its shape";
    EXPECT_LT(high.ragdoll->BodyOf("upper")->GetMass(), 1.01f);

    // There are no fixtures to change at this moment, so the layer has to be remembered and used
    // when the shapes are made again.
    high.ragdoll->SetColliderLayer(9);
    engine.StepFrames(270);  // six seconds: both have fallen 80 units
    for (Doll* doll : {&high, &thrown}) {
        EXPECT_TRUE(doll->ragdoll->HasShapes());
        const float rest = doll->animation->BoneWorldPosition("root").y;
        // The thrown doll is the hard case: at about two units a step, shapes that came back late
        // would let it pass the ground.
        EXPECT_GT(rest, -0.5f) << "landed on the ground, not through it";
        EXPECT_LT(rest, 0.5f);
    }
    EXPECT_EQ(high.ragdoll->BodyOf("upper")->GetFixtureList()->GetFilterData().categoryBits, 1u << 9)
        << "shapes come back on the layer set while they were out";
}

TEST_F(SkeletonTest, RagdollsWithoutShapesGetThemBackAsTheyNearEachOther) {
    // No ground and no gravity: only the other ragdoll, which the world cannot see
    // while its shapes are out, calls them back.
    skeleton::RagdollWorld::Find()->World().SetGravity(b2Vec2(0, 0));
    Doll left = MakeDoll({0, 50, 0});
    Doll right = MakeDoll({60, 50, 0});
    ASSERT_TRUE(left.ragdoll->Apply());
    ASSERT_TRUE(right.ragdoll->Apply());
    engine.StepFrames(1);
    ASSERT_FALSE(left.ragdoll->HasShapes());
    ASSERT_FALSE(right.ragdoll->HasShapes());
    // The bodies of a doll get the same velocity, so it travels as a whole and its joints do not
    // pull it back.
    for (const char* bone : {"root", "upper", "lower", "hand"}) {
        left.ragdoll->BodyOf(bone)->SetLinearVelocity(b2Vec2(5, 0));
        right.ragdoll->BodyOf(bone)->SetLinearVelocity(b2Vec2(-5, 0));
    }
    bool metWithShapes = false;
    // The dolls close at 10 units a second from 60 apart, so the gap falls below 8 after about 5.2
    // seconds, or 234 frames, within the 270 allowed.
    for (int frame = 0; frame < 270; ++frame) {
        engine.StepFrames(1);
        const float gap = right.ragdoll->BodyOf("root")->GetPosition().x - left.ragdoll->BodyOf("root")->GetPosition().x;
        // Shapes are checked once, in the first frame with a gap under 8. If the dolls never came
        // that close, the flag would stay false and the test would fail.
        if (gap >= 8) continue;
        metWithShapes = left.ragdoll->HasShapes() && right.ragdoll->HasShapes();
        break;
    }
    EXPECT_TRUE(metWithShapes);
    // Another 6 seconds at the same speeds would carry the dolls well past each other, so the
    // order of x still holding shows that they met.
    engine.StepFrames(270);
    EXPECT_LT(left.ragdoll->BodyOf("root")->GetPosition().x, right.ragdoll->BodyOf("root")->GetPosition().x)
        << "they collided rather than passing through each other";
}

TEST_F(SkeletonTest, RagdollPosesItsBonesAgainWhenTheNodeMovesOrABoneIsTurned) {
    Doll doll = MakeDoll({0, 3, 0});
    ASSERT_TRUE(doll.ragdoll->Apply());
    engine.StepFrames(10);
    // Compares bones with bodies in world space, so it holds wherever the node is, provided the
    // bones were posed again after the node moved.
    auto expectOnBodies = [&](const char* when) {
        for (const char* bone : {"upper", "lower", "hand"}) {
            const b2Vec2 body = doll.ragdoll->BodyOf(bone)->GetPosition();
            const glm::vec3 at = doll.animation->BoneWorldPosition(bone);
            EXPECT_NEAR(at.x, body.x, 1e-4) << when << ": " << bone;
            EXPECT_NEAR(at.y, body.y, 1e-4) << when << ": " << bone;
        }
    };
    // The bodies hold still from here on: only the node and the bones change.
    doll.node->SetLocalPosition({2, 1, 0});
    // Poses the bones without running a frame, so the bodies stay where they are. The local bone
    // values must change to make up for the node's new place.
    doll.animation->ApplyCurrent();
    expectOnBodies("the node moved");

    // Read before the turn. The body has not moved, so posing again must give this value back and
    // drop the extra 30 degrees.
    const float rotation = doll.animation->FindBone("lower")->rotation;
    doll.animation->FindBone("lower")->rotation += 30.0f;
    doll.animation->ApplyCurrent();
    EXPECT_FLOAT_EQ(doll.animation->FindBone("lower")->rotation, rotation) << "a turned bone goes back onto its body";
    expectOnBodies("a bone turned");
}
