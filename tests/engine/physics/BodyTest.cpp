/*
 * Tests rigid bodies in a live Box2D world: falling and resting, kinematic motion, mass and
 * forces, colliders changing bodies, a hinge, and layer filtering for bodies built straight on
 * Box2D. Position flows both ways, since moving a node places its body at the next query or step,
 * and simulated movement is written back to the node. Frame counts read as time at 45 frames a
 * second, so 45 frames at speed 2 cover 2 units.
 */
#include "PhysicsWorld.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;

using PhysicsBodyTest = PhysicsWorld;

namespace {
// The box joins the body added just before it. Callers place the node themselves, and unless they
// set a type the body is dynamic.
Rigidbody2D* Crate(PhysicsWorld& /*world*/, Node* node, glm::vec2 size) {
    auto* body = node->AddComponent<Rigidbody2D>();
    node->AddComponent<BoxCollider2D>()->SetSize(size);
    return body;
}
}  // namespace

TEST_F(PhysicsBodyTest, DynamicBodyFallsOntoGroundOfAMeetingLayer) {
    Box({0, -1}, {20, 2}, "Ground");
    Node* player = Box({-2, 5}, {1, 1}, "Player")->GetNode();
    auto* body = player->AddComponent<Rigidbody2D>();
    Node* ghost = Box({2, 5}, {1, 1}, "PlayerProjectile")->GetNode();  // does not meet Ground
    ghost->AddComponent<Rigidbody2D>();

    engine.StepFrames(9);  // 0.2 s of fixed steps: free fall under gravity 10
    // The drop is half of 10 times 0.2 squared, so 0.2; the tolerance leaves room for the solver's
    // stepwise integration.
    EXPECT_NEAR(player->Position().y, 5.0f - 0.5f * 10.0f * 0.04f, 0.05f);
    EXPECT_LT(body->Velocity().y, -1.5f);

    engine.StepFrames(90);
    // The ground is centred at -1 and 2 high, so its top is at 0 and a box of half height 0.5
    // comes to rest at 0.5.
    EXPECT_NEAR(player->Position().y, 0.5f, 0.02f) << "rests on the ground's top";
    EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(player->Position().x, -2.0f, 1e-3f);
    EXPECT_LT(ghost->Position().y, -5.0f) << "layers that do not meet pass through";
}

TEST_F(PhysicsBodyTest, MovedNodesTakeTheirBodiesAlong) {
    Node* node = Node::Create("Lift");
    auto* body = Crate(*this, node, {1, 1});
    body->SetBodyType(RigidbodyType2D::Kinematic);
    node->SetPosition({4, 2, 0});
    // No step has run yet: the query itself has to bring the body to its node.
    EXPECT_EQ(physics->Raycast({0, 2}, {1, 0}, 10).collider, node->GetComponent<BoxCollider2D>());
    engine.StepFrames(1);
    EXPECT_EQ(body->Position(), glm::vec2(4, 2));

    body->SetVelocity({2, 0});
    engine.StepFrames(45);
    EXPECT_NEAR(node->Position().x, 6.0f, 0.05f) << "a kinematic body moves its node by its velocity";

    body->MovePosition({10, 2});
    engine.StepFrames(1);
    EXPECT_NEAR(node->Position().x, 10.0f, 0.05f);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f) << "the move leaves the body's own velocity";
}

// A sync writes into the world only the bodies whose nodes moved since the last:
// a body put elsewhere behind the node's back stays there until its node moves.
TEST_F(PhysicsBodyTest, OnlyBodiesWhoseNodesMovedArePlacedAgain) {
    Node* post = Node::Create("Post");
    Rigidbody2D* still = Crate(*this, post, {1, 1});
    still->SetBodyType(RigidbodyType2D::Static);
    Node* cart = Node::Create("Cart");
    Crate(*this, cart, {1, 1})->SetBodyType(RigidbodyType2D::Static);
    engine.StepFrames(1);
    // The simulation does not move a resting static body, so leaving (7, 7) would have to come
    // from a sync placing it again. The moving cart gives the syncs work to do.
    still->Body()->SetTransform(b2Vec2(7, 7), 0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        cart->SetPosition({static_cast<float>(frame), 0, 0});
        EXPECT_EQ(physics->OverlapPoint({7, 7}), post->GetComponent<BoxCollider2D>()) << "queries sync too";
        engine.StepFrames(1);
    }
    EXPECT_EQ(ToGlm(still->Body()->GetPosition()), glm::vec2(7, 7)) << "its node stayed: it is not placed again";
    post->SetPosition({1, 0, 0});
    engine.StepFrames(1);
    EXPECT_EQ(ToGlm(still->Body()->GetPosition()), glm::vec2(1, 0));
}

TEST_F(PhysicsBodyTest, MassForcesAndRotation) {
    Node* node = Node::Create("Block");
    auto* body = Crate(*this, node, {1, 1});
    // Without gravity and angular drag the results can be reckoned by hand: an impulse of 4 on
    // mass 2 gives speed 2, and 90 degrees a second for one second gives a quarter turn.
    body->SetGravityScale(0.0f);
    body->SetAngularDrag(0.0f);
    body->SetMass(2.0f);
    EXPECT_NEAR(body->Body()->GetMass(), 2.0f, 1e-5f) << "the authored mass, not the shape's area";
    node->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
    EXPECT_NEAR(body->Body()->GetMass(), 2.0f, 1e-5f) << "and it stays when shapes are added";

    body->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-5f);
    body->SetAngularVelocity(90.0f);
    engine.StepFrames(45);
    EXPECT_NEAR(node->EulerAngles().z, 90.0f, 1.5f) << "the node turns with the body";
    EXPECT_NEAR(node->Position().x, 2.0f, 0.05f);

    // Freezing has to stop the spin already there as well as the new torque; 10 frames at the old
    // rate would turn the block 20 degrees further.
    body->SetFreezeRotation(true);
    const float before = node->EulerAngles().z;
    body->AddTorque(100.0f, ForceMode2D::Impulse);
    engine.StepFrames(10);
    EXPECT_NEAR(node->EulerAngles().z, before, 1e-3f);
}

TEST_F(PhysicsBodyTest, CollidersMoveBetweenBodiesAsBodiesComeAndGo) {
    Node* root = Node::Create("Root");
    Node* child = Node::Create("Child", root);
    child->SetLocalPosition({1, 0, 0});
    auto* collider = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);

    // A body added to an ancestor takes over the collider already on the child; both then report
    // the same Box2D body.
    auto* body = root->AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    EXPECT_EQ(collider->Body(), body->Body());

    Component::Destroy(body);
    engine.StepFrames(1);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    EXPECT_EQ(physics->BodyCount(), 0u);
    EXPECT_EQ(physics->OverlapPoint({1, 0}), collider) << "it follows its node again";
}

TEST_F(PhysicsBodyTest, HingeJointKeepsBodiesPinnedAndGoesWithThem) {
    Node* post = Node::Create("Post");
    Crate(*this, post, {0.2f, 0.2f})->SetBodyType(RigidbodyType2D::Static);
    Node* bob = Node::Create("Bob");
    bob->SetPosition({1, 0, 0});
    Crate(*this, bob, {0.2f, 0.2f});
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    // Given in the bob's local space, so the pin lies at the world origin where the post stands,
    // one unit from the bob.
    hinge->SetAnchor({-1, 0});
    hinge->SetConnectedBody(post->GetComponent<Rigidbody2D>());
    ASSERT_NE(hinge->Joint(), nullptr);

    engine.StepFrames(20);
    EXPECT_NEAR(glm::length(glm::vec2(bob->Position())), 1.0f, 0.02f) << "swings on its pin";
    EXPECT_LT(bob->Position().y, -0.3f);

    // Box2D destroys a joint along with either of its bodies, so the hinge on the surviving bob
    // has to drop its pointer.
    Node::Destroy(post);
    engine.StepFrames(1);
    EXPECT_EQ(hinge->Joint(), nullptr);
    engine.StepFrames(5);  // falls freely, nothing dangles
}

TEST_F(PhysicsBodyTest, ShapesMadeOutsideTheComponentsFollowTheMatrixByTheirCategoryBit) {
    // A ragdoll's limbs are plain Box2D bodies whose one category bit names their layer.
    Box({0, -1}, {20, 2}, "Ground");
    Box({4, 2}, {2, 0.5f}, "Default");  // a shelf the Opponent layer does not meet
    auto limb = [&](glm::vec2 at, int layer, int group) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x, at.y);
        b2Body* body = physics->World().CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.25f, 0.25f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        // The mask keeps Box2D's default of meeting everything, so refusals between layers must
        // come from the layer matrix. The category has 16 bits, which limits layers to 0 to 15.
        fixture.filter.categoryBits = static_cast<uint16>(1u << layer);
        // Fixtures sharing a negative group never collide. The limbs get separate groups except
        // for the twins, so the group rule decides for that pair alone.
        fixture.filter.groupIndex = static_cast<int16>(group);
        body->CreateFixture(&fixture);
        return body;
    };
    b2Body* onShelf = limb({4, 4}, Layer("Opponent"), -1);
    b2Body* lower = limb({-2, 1}, Layer("Opponent"), -2);
    b2Body* upper = limb({-2, 3}, Layer("Opponent"), -3);  // Opponent does not meet Opponent
    b2Body* stacked = limb({-5, 3}, Layer("Player"), -4);   // Player meets Opponent...
    b2Body* base = limb({-5, 1}, Layer("Opponent"), -5);
    b2Body* twin = limb({-8, 3}, Layer("Default"), -6);    // Default meets Default, but one group
    b2Body* twinBase = limb({-8, 1}, Layer("Default"), -6);  // never meets itself
    engine.StepFrames(120);
    // Held up by the shelf, whose top is at 2.25, it would rest at 2.5 instead.
    EXPECT_NEAR(onShelf->GetPosition().y, 0.25f, 0.05f) << "falls through the shelf onto the ground";
    EXPECT_NEAR(lower->GetPosition().y, 0.25f, 0.05f);
    EXPECT_NEAR(upper->GetPosition().y, 0.25f, 0.05f) << "passes through the limb of its own layer";
    EXPECT_NEAR(base->GetPosition().y, 0.25f, 0.05f);
    EXPECT_NEAR(stacked->GetPosition().y, 0.75f, 0.05f) << "rests on a limb of a layer it meets";
    EXPECT_NEAR(twinBase->GetPosition().y, 0.25f, 0.05f);
    EXPECT_NEAR(twin->GetPosition().y, 0.25f, 0.05f) << "one negative group passes through itself";
}
