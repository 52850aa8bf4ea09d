/*
 * Checks the Physics2D queries (rays, shape casts and overlaps) against colliders built by the
 * fixture or from templates. Expected values follow from simple geometry with boxes and circles.
 * Many checks run without stepping the engine: a query first brings moved nodes, changed layers
 * and switched-off colliders up to date and then searches, so setters and queries can alternate.
 * Where several results are possible the caller supplies the array, and the return value tells how
 * many entries were filled.
 */
#include <array>

#include "PhysicsWorld.h"
#include "engine/core/ContentError.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/Instantiate.h"

using namespace engine;

using PhysicsQueryTest = PhysicsWorld;

namespace {
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}
}  // namespace

TEST_F(PhysicsQueryTest, RaycastReportsPointNormalFractionAndDistance) {
    BoxCollider2D* box = Box({5, 0}, {2, 2});
    CircleCollider2D* circle = Circle({0, 6}, 1);

    // The direction need not be of unit length: 10 is the ray's length, so the box's near side at
    // x = 4 gives fraction 4 / 10 and distance 4.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.GetNode(), box->GetNode());
    ExpectNear(hit.point, {4, 0}, 1e-4f, "point");
    ExpectNear(hit.normal, {-1, 0}, 1e-4f, "normal");
    EXPECT_NEAR(hit.fraction, 0.4f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

    const RaycastHit2D up = Physics2D::Raycast({0, 0}, {0, 1});  // unbounded
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider, circle);
    ExpectNear(up.normal, {0, -1}, 1e-4f, "circle normal");
    EXPECT_NEAR(up.distance, 5.0f, 1e-3f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.9f)) << "falls short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask({"Ground"}))) << "masked out";

    const RaycastHit2D inside = Physics2D::Raycast({5, 0.5f}, {1, 0}, 10);
    ASSERT_TRUE(inside) << "a ray starting inside a collider hits it";
    EXPECT_EQ(inside.fraction, 0.0f);
    ExpectNear(inside.point, {5, 0.5f}, 0, "start point");
    // The two flags say whether triggers count and whether colliders around the start count; here
    // the second is off, so the box the ray starts in is ignored.
    EXPECT_FALSE(Physics2D::Raycast({5, 0.5f}, {1, 0}, 10, kAllLayers, {true, false})) << "unless told otherwise";
    EXPECT_TRUE(Physics2D::Raycast({5, 0.5f}, {0, 0}, 10)) << "a zero direction tests the origin";
}

TEST_F(PhysicsQueryTest, RaycastAllIsNearestFirstAndReturnsWhatFits) {
    // Created neither near to far nor far to near, so a sorted result cannot come from the order
    // of creation.
    BoxCollider2D* far = Box({9, 0}, {1, 1});
    BoxCollider2D* near = Box({3, 0}, {1, 1});
    BoxCollider2D* middle = Box({6, 0}, {1, 1});
    std::array<RaycastHit2D, 5> all;
    ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, all), 3);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_NEAR(all[2].fraction, 8.5f / 20, 1e-4f);

    // With room for two of three hits, the nearest two must stay, even though the farthest box was
    // created first.
    std::array<RaycastHit2D, 2> two;
    ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, two), 2);
    EXPECT_EQ(two[1].collider, middle);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, std::span<RaycastHit2D>()), 0);
}

TEST_F(PhysicsQueryTest, TriggersAreSeenUnlessExcluded) {
    BoxCollider2D* hurt = Box({3, 0}, {1, 1});
    hurt->SetIsTrigger(true);
    BoxCollider2D* wall = Box({6, 0}, {1, 1});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider, hurt);
    // With triggers off, the ray goes on through the hurt box to the wall behind it.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, kAllLayers, {false, true}).collider, wall);
    Collider2D* found[4];
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.2f, found, kAllLayers, {false, true}), 0);
}

TEST_F(PhysicsQueryTest, ShapeCastsSweepAndZeroDistanceIsAnOverlapTest) {
    BoxCollider2D* wall = Box({5, 0}, {2, 2});
    std::array<RaycastHit2D, 4> hits;

    // The cast box reaches 0.5 ahead of its centre and the wall begins at 4, so it travels 3.5 of
    // 10. The distance is how far the box moved, while the point lies on the wall.
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, hits), 1);
    EXPECT_EQ(hits[0].collider, wall);
    EXPECT_NEAR(hits[0].fraction, 0.35f, 0.003f);
    EXPECT_NEAR(hits[0].distance, 3.5f, 0.03f);
    ExpectNear(hits[0].normal, {-1, 0}, 1e-3f, "box cast normal");
    EXPECT_NEAR(hits[0].point.x, 4.0f, 0.03f);

    // The circle's underside starts at 5.5 and the wall's top is at 1, leaving 4.5 to travel.
    ASSERT_EQ(Physics2D::CircleCast({5, 6}, 0.5f, {0, -1}, 10, hits), 1);
    EXPECT_NEAR(hits[0].distance, 4.5f, 0.03f);
    ExpectNear(hits[0].normal, {0, 1}, 1e-3f, "circle cast normal");

    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 3, hits), 0) << "stops short";
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 0}, 0, hits), 0) << "nothing at the origin";
    ASSERT_EQ(Physics2D::BoxCast({3.8f, 0}, {1, 1}, 0, {0, 0}, 0, hits), 1) << "overlaps the wall by 0.3";
    EXPECT_EQ(hits[0].fraction, 0.0f);
    ExpectNear(hits[0].point, {4, 0}, 0.02f, "nearest point of the overlapped wall");
    // Unturned, its edge would stop at 3.9; at 45 degrees the corner reaches half the diagonal,
    // 0.707, to about 4.11.
    EXPECT_EQ(Physics2D::BoxCast({3.4f, 0}, {1, 1}, 45, {0, 0}, 0, hits), 1) << "a turned box reaches further";
    ASSERT_EQ(Physics2D::CircleCast({4.5f, 0}, 0.1f, {1, 0}, 5, hits), 1);
    EXPECT_EQ(hits[0].fraction, 0.0f) << "a cast starting inside hits at once";
}

TEST_F(PhysicsQueryTest, FullResultArraysTakeTheNearestOrOldest) {
    std::vector<BoxCollider2D*> boxes;
    // The centres run from 0 to 0.5, so all six boxes overlap the origin and tie at fraction 0,
    // while the result arrays hold fewer.
    for (int i = 0; i < 6; ++i) boxes.push_back(Box({i * 0.1f, 0}, {1, 1}));
    std::array<RaycastHit2D, 3> hits;
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {2, 2}, 0, {0, 0}, 0, hits), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hits[i].collider, boxes[i]) << "ties go to the oldest collider";
    std::array<Collider2D*, 4> found;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}, found), 4);
    EXPECT_EQ(found[0], boxes[0]);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3, found), 4);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {5, 5}, 0, std::span<Collider2D*>(found.data(), 1)), 1);
}

TEST_F(PhysicsQueryTest, OverlapTestsRespectShapesAndMasks) {
    BoxCollider2D* ground = Box({0, -1}, {10, 2}, "Ground");
    CircleCollider2D* ball = Circle({3, 3}, 1, "Player");
    const std::int32_t players = LayerMask::GetMask({"Player"});
    struct Case {
        glm::vec2 point;
        std::int32_t mask;
        Collider2D* expected;
    };
    // The diagonal points tell the circle from its bounding box: (3.6, 3.6) is 0.85 from the
    // centre and inside, (3.8, 3.8) is 1.13 away and outside, though the bounding box reaches to
    // 4.
    const Case cases[] = {
        {{0, -0.5f}, kAllLayers, ground}, {{0, 0.5f}, kAllLayers, nullptr}, {{3.6f, 3.6f}, kAllLayers, ball},
        {{3.8f, 3.8f}, kAllLayers, nullptr}, {{3, 3}, ~players, nullptr},   {{0, -0.5f}, players, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics2D::OverlapPoint(c.point, c.mask), c.expected) << c.point.x << "," << c.point.y;

    Collider2D* found[4];
    // The box spans y from -0.2 to 2.2, past the ground's top at 0 and the ball's underside at 2.
    EXPECT_EQ(Physics2D::OverlapBox({3, 1}, {1, 2.4f}, 0, found), 2);  // reaches both
    EXPECT_EQ(Physics2D::OverlapBox({3, 1}, {1, 2.4f}, 0, found, players), 1);
    EXPECT_EQ(found[0], ball);
    // The ball's edge is at x = 4, 1.5 from this centre, so 1.4 falls short and 1.6 reaches it.
    EXPECT_EQ(Physics2D::OverlapCircle({5.5f, 3}, 1.4f, found), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({5.5f, 3}, 1.6f, found), 1);
    // Asks this one collider: (0, -0.5) lies in the ground but not in the ball.
    EXPECT_TRUE(ball->OverlapPoint({3.9f, 3}));
    EXPECT_FALSE(ball->OverlapPoint({0, -0.5f}));
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirNodesAtTheMomentOfTheQuery) {
    Node* root = Node::Create("Root");
    BoxCollider2D* box = Box({0, 0}, {1, 1}, "Default", root);
    box->SetOffset({1, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), box);

    root->SetPosition({10, 0, 0});  // no step between moving and asking
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), box);

    root->SetEulerAngles({0, 0, 90});  // the offset turns with the node
    EXPECT_EQ(Physics2D::OverlapPoint({10, 1}), box);
    root->SetLocalScale({2, 2, 1});  // and scales with it
    // The box's centre is now at (10, 2) and its half size is 1, so it covers y from 1 to 3.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 2.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 3.1f}), nullptr);
    root->SetLocalScale({-1, 1, 1});  // mirrored: the offset swaps side
    root->SetEulerAngles({0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({9, 0}), box);

    box->GetNode()->SetLayer(Layer("Ground"));
    EXPECT_EQ(Physics2D::OverlapPoint({9, 0}, LayerMask::GetMask({"Ground"})), box) << "layer changes are seen";
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({9, 0}), nullptr);
    box->SetEnabled(true);
    // An inactive ancestor takes the collider out of the world altogether, as the count of 0
    // shows, even though the collider itself is enabled.
    root->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({9, 0}), nullptr);
    EXPECT_EQ(physics->ColliderCount(), 0u);
}

// Only colliders whose nodes moved are placed again: a move of an ancestor must
// reach one deep below it, also when the tree was already dirty from a move the
// collider has not been placed after, and a collider beside it stays put.
TEST_F(PhysicsQueryTest, MovesOfAncestorsReachCollidersDeepBelowThem) {
    Node* top = Node::Create("Top");
    Node* middle = Node::Create("Middle", top);
    BoxCollider2D* deep = Box({0, 0}, {1, 1}, "Default", middle);
    BoxCollider2D* beside = Box({3, 0}, {1, 1}, "Default");
    // This first query places both colliders, so the moves below start from a settled tree.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), deep);

    top->SetPosition({0, 20, 0});
    middle->SetLocalPosition({5, 0, 0});  // under a node already dirty
    top->SetPosition({0, 30, 0});
    // 30 comes from the top node's last move and 5 from the middle's local one.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 30}), deep);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), beside);

    physics->FixedStep(1.0f / 45.0f);
    top->SetPosition({0, 40, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 40}), deep) << "after a step, moves are heard again";
    EXPECT_EQ(Physics2D::OverlapPoint({5, 30}), nullptr);
}

TEST_F(PhysicsQueryTest, TemplatesBuildBodiesAndEveryShape) {
    Node* crate = Instantiate("Prefab/Crate");
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->GravityScale(), 0.5f);
    EXPECT_TRUE(body->FreezeRotation());
    EXPECT_EQ(body->Velocity(), glm::vec2(1, 0));

    auto* hull = crate->Find("Hull")->GetComponent<BoxCollider2D>();
    // The hull sits on a child node yet belongs to the body on the root.
    EXPECT_EQ(hull->AttachedRigidbody(), body);
    EXPECT_EQ(hull->Friction(), 0.2f);
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 3.9f}), hull) << "size and offset";
    EXPECT_TRUE(crate->Find("Head")->GetComponent<CircleCollider2D>()->IsTrigger());
    EXPECT_EQ(Physics2D::OverlapPoint({2, 5.2f})->GetNode()->Tag(), "Head");

    Collider2D* ell = crate->Find("Ell")->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({12.5f, 3.5f}), ell) << "lower arm";
    EXPECT_EQ(Physics2D::OverlapPoint({12.5f, 4.5f}), ell) << "upper arm";
    EXPECT_EQ(Physics2D::OverlapPoint({13.5f, 4.5f}), nullptr) << "the notch of a concave outline is empty";
    RaycastHit2D hits[4];
    // The ray crosses both arms. A Box2D polygon is convex, so this concave outline takes several
    // shapes, yet they are to be reported as one collider.
    EXPECT_EQ(Physics2D::RaycastAll({12.5f, 0}, {0, 1}, 10, hits), 1) << "one hit per collider";

    Collider2D* pill = crate->Find("Pill")->GetComponent<CapsuleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({22, 4.4f}), pill) << "rounded top end";
    EXPECT_EQ(Physics2D::OverlapPoint({22.45f, 4.4f}), nullptr) << "corner cut off by the rounding";
    // Same x as the miss above, but at the height of the straight side, where the rounding does
    // not matter.
    EXPECT_EQ(Physics2D::OverlapPoint({22.45f, 3}), pill);

    for (const char* bad : {"Prefab/BadBody", "Prefab/BadPolygon"}) EXPECT_THROW(Instantiate(bad), ContentError) << bad;
}

// Triggers that follow their nodes are kept apart from the world's bodies: every
// query must still find them where their nodes are now, after small steps that
// stay inside their fattened boxes and after jumps that leave them, and lose
// them where they were.
TEST_F(PhysicsQueryTest, FollowingTriggersAreFoundWhereTheirNodesAreNow) {
    BoxCollider2D* sensor = Box({0, 0}, {1, 1});
    sensor->SetIsTrigger(true);
    Node* node = sensor->GetNode();
    for (float x : {0.03f, 0.06f, 0.09f, 0.12f, 7.0f, -4.0f}) {
        node->SetPosition({x, 0, 0});
        engine.StepFrames(1);
        // Half the width is 0.5, so 0.45 is inside and 0.55 outside. The second point may still
        // lie in the fattened box, so the exact shape has to be tested as well.
        EXPECT_EQ(Physics2D::OverlapPoint({x + 0.45f, 0}), sensor) << x;
        EXPECT_EQ(Physics2D::OverlapPoint({x + 0.55f, 0}), nullptr) << x;
        const RaycastHit2D hit = Physics2D::Raycast({x - 5, 0}, {1, 0}, 10);
        EXPECT_EQ(hit.collider, sensor) << x;
        EXPECT_NEAR(hit.point.x, x - 0.5f, 1e-4f) << x;
        RaycastHit2D hits[2];
        EXPECT_EQ(Physics2D::BoxCast({x, 3}, {0.2f, 0.2f}, 0, {0, -1}, 5, hits), 1) << x;
        Collider2D* found[2];
        // The circle dips to y = 0.4, just under the sensor's top at 0.5.
        EXPECT_EQ(Physics2D::OverlapCircle({x, 0.6f}, 0.2f, found), 1) << x;
    }
    // A solid collider goes back to the world, and a trigger again to the side.
    sensor->SetIsTrigger(false);
    // Finding it at its last place, x = -4, with triggers excluded shows that it now counts as
    // solid.
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 0}, kAllLayers, {false, true}), sensor);
    sensor->SetIsTrigger(true);
    node->SetPosition({2, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), sensor);
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 0}), nullptr);
    // Masked queries look only where the trigger's layer is filed, which follows the layer.
    node->SetLayer(Layer("Ground"));
    const std::int32_t ground = LayerMask::GetMask({"Ground"});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, ground), sensor);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, LayerMask::GetMask({"Default"})), nullptr);
    EXPECT_EQ(Physics2D::Raycast({-3, 0}, {1, 0}, 10, ground).collider, sensor);
    // The inverted mask holds every layer but Ground, so the sensor in the ray's path is passed
    // over.
    EXPECT_EQ(Physics2D::Raycast({-3, 0}, {1, 0}, 10, ~ground).collider, nullptr);
    sensor->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}
