/*
 * Checks how nodes combine local position, rotation and scale along the parent chain into world
 * values, and how reparenting, sibling order and path lookup behave. Each test builds a small tree
 * beside its own Engine, changes it through the setters and reads the results back at once,
 * without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(NodeTransform, WorldFollowsParentChainWithRotationScaleAndMirror) {
    Engine engine;
    Node* root = Node::Create("Root");
    Node* arm = Node::Create("Arm", root);
    Node* hand = Node::Create("Hand", arm);
    root->SetLocalPosition({10, 0, 0});
    root->SetLocalEulerAngles({0, 0, 90});
    arm->SetLocalPosition({2, 0, 0});
    arm->SetLocalScale({2, 2, 1});
    hand->SetLocalPosition({1, 0, 0});
    // Worked from the hand up: (1, 0) doubled by the arm's scale and shifted by 2 gives (4, 0),
    // the root's quarter turn makes it (0, 4), and its position adds 10 to x.
    ExpectNear(hand->Position(), {10, 4, 0});
    EXPECT_NEAR(hand->EulerAngles().z, 90.0f, 1e-3f);

    root->SetLocalScale({-1, 1, 1});  // mirrored
    // The mirror acts before the turn: (4, 0) becomes (-4, 0) and then (0, -4).
    ExpectNear(hand->Position(), {10, -4, 0});
    hand->SetPosition({0, 0, 0});
    ExpectNear(hand->Position(), {0, 0, 0});
    ExpectNear(arm->InverseTransformPoint(hand->Position()), hand->LocalPosition());
}

TEST(NodeTransform, SetParentKeepsWorldOrLocal) {
    Engine engine;
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalEulerAngles({0, 0, 30});
    b->SetLocalPosition({1, 2, 0});
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 2, 0});
    b->SetParent(nullptr, false);
    // With false the local values are kept, so without a parent they become the world values.
    ExpectNear(b->Position(), b->LocalPosition());
    b->SetParent(a, false);
    ExpectNear(b->Position(), a->TransformPoint(b->LocalPosition()));
    EXPECT_EQ(a->Find("B"), b);
    a->SetParent(b);  // a cycle is refused
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST(NodeTransform, HierarchyOrderAndFind) {
    Engine engine;
    Node* root = Node::Create("Root");
    Node* x = Node::Create("X", root);
    Node* y = Node::Create("Y", root);
    Node* z = Node::Create("Z", y);
    EXPECT_EQ(root->Find("Y/Z"), z);
    EXPECT_EQ(root->Find("Y/Nope"), nullptr);
    EXPECT_EQ(y->SiblingIndex(), 1);
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->SiblingIndex(), 1);
    EXPECT_EQ(z->Path(), "Root/Y/Z");
    EXPECT_EQ(engine.Scenes().Active().Find("Root/Y/Z"), z);
}

TEST(NodeTransform, EulerAnglesAreNormalised) {
    Engine engine;
    Node* n = Node::Create();
    n->SetLocalEulerAngles({0, 0, -90});
    EXPECT_NEAR(n->LocalEulerAngles().z, 270.0f, 1e-3f);
    n->SetLocalEulerAngles({0, 180, 0});
    ExpectNear(n->TransformPoint({1, 0, 0}), {-1, 0, 0});
    // A half turn about y could also be written as half turns about x and z; the reading must stay
    // on y.
    EXPECT_NEAR(n->LocalEulerAngles().y, 180.0f, 1e-3f);
}
