/*
 * Checks how a unit senses the world: first the rays that find ground and obstacles, then the
 * search for the nearest enemy. The ray tests place plain boxes at worked-out distances, call one
 * collision step by hand and read the corrected position and velocity. The search tests take
 * FindNearestEnemy, which scans the list, as the reference, and demand the same enemy and the same
 * distance from TargetIndex::Nearest, which works from an ordered list.
 */
#include "CombatFixture.h"
#include "game/combat/GroundMovement.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace combattest {
namespace {

using SensingTest = CombatTest;
using TarnGame::Direction;

// Positions go by the box's centre, so its top edge is centre y plus half the height.
engine::BoxCollider2D* Block(const char* layer, glm::vec2 center, glm::vec2 size) {
    engine::Node* node = engine::Node::Create("Block");
    node->SetLayer(engine::LayerMask::NameToLayer(layer));
    node->SetPosition({center, 0});
    auto* box = node->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
}

TEST_F(SensingTest, FootRayStartsAboveItsReferencePointAndReachesPastIt) {
    engine::Node* node = engine::Node::Create("Feet");
    node->SetPosition({5, -2, 0});
    NoAllocationSmartcast ray(nullptr, MyRaycastType::FOOT, {0.2f, 0.1f}, node, engine::kAllLayers, 0.05f);
    ray.SetLength(3.0f);
    EXPECT_EQ(ray.Length(), 0.33f) << "writing the length changes nothing";
    EXPECT_NEAR(ray.WorldPosition().x, 5.2f, 1e-5);
    // The reference point is -2 + 0.1 = -1.9, and the ray starts its own length of 0.33 above it.
    EXPECT_NEAR(ray.WorldPosition().y, -1.57f, 1e-5);
    // Length and look-ahead add up to 0.38, so the ray ends at -1.95, 0.05 below the reference
    // point.
    EXPECT_NEAR(ray.WorldPosition().y - (ray.Length() + ray.LookAhead()), -1.95f, 1e-5);

    Block("Ground", {5.2f, -2.4f}, {1, 1});  // top at -1.9: inside the reach
    EXPECT_TRUE(ray.GetRaycastHit());
    // The block is still in reach, so only the disabling can account for the miss.
    ray.SetDisabled(true);
    EXPECT_FALSE(ray.GetRaycastHit());

    // SIDES stands for more than one direction, so asking for a single one yields zero and logs an
    // error.
    NoAllocationSmartcast both(nullptr, MyRaycastType::SIDES, {0, 0}, node, engine::kAllLayers, 0.05f);
    EXPECT_EQ(both.GetDirection(), glm::vec2(0, 0));
    EXPECT_TRUE(engine::Log::Contains("Trying to get a raycast direction for an invalid raycast type: SIDES",
                                      engine::LogLevel::Error));
    EXPECT_TRUE(MyRaycastTypeExtensions::Contains(MyRaycastType::ALL, MyRaycastType::FOOT));
    EXPECT_FALSE(MyRaycastTypeExtensions::Contains(MyRaycastType::SIDES, MyRaycastType::FOOT));
}

TEST_F(SensingTest, FeetSnapDownToNearGroundAndLiftOutOfIt) {
    struct Case {
        float groundTop;
        float expectedY;
        bool grounded;
    };
    // The unit stands at y -1 in each case, and only the height of the ground differs.
    const Case cases[] = {
        {-1.1f, -1.1f, true},   // 0.1 below, within the 0.2 look-ahead: drops onto it
        {-0.95f, -0.95f, true}, // 0.05 inside: lifted out
        {-1.4f, -1.0f, false},  // out of reach: falls by gravity instead (checked below)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundTop);
        Character* unit = Spawn("201", TeamType::Player, {0, -1, 0});
        unit->characterCanFall = true;
        unit->groundedLookAhead = 0.2f;
        unit->geometryLayerMask = engine::LayerMask::GetMask({"Ground"});
        unit->InitMovement();
        engine::BoxCollider2D* ground = Block("Ground", {0, c.groundTop - 0.5f}, {2, 1});
        // Gives the unit a fall to lose: where it finds ground, the velocity must come back as 0.
        unit->SetVelocityY(-1.0f);
        unit->ApplyFeetCollisions();
        EXPECT_EQ(unit->Grounded(), c.grounded);
        EXPECT_NEAR(unit->GetNode()->Position().y, c.expectedY, 1e-4);
        if (c.grounded) {
            EXPECT_EQ(unit->Velocity().y, 0.0f);
            EXPECT_EQ(unit->GroundLayer(), engine::LayerMask::NameToLayer("Ground"));
        }
        // A block left behind would also be found by the next case's feet; the one at -1.1 would
        // ground the unit that should find nothing at -1.4.
        engine::Node::Destroy(ground->GetNode());
        engine::Node::Destroy(unit->GetNode());
        // The unit just destroyed is the last one listed, and it has to leave the list before the
        // next frame runs over it.
        field.players.pop_back();
        engine.StepFrames(1);
    }
}

TEST_F(SensingTest, AirborneCharacterFallsUnderGravityDownToTerminalVelocity) {
    Character* unit = Spawn("201", TeamType::Player, {0, -0.6f, 0});
    engine.StepFrames(1);  // the frame time is that of the last frame
    unit->characterCanFall = true;
    unit->terminalVelocity = -2.0f;
    unit->InitMovement();
    unit->DoFeetCollisions();
    EXPECT_FALSE(unit->Grounded());
    // One pull of gravity at 50 per second squared, starting from rest.
    EXPECT_NEAR(unit->Velocity().y, -50.0f * kFrame, 1e-4);
    unit->DoFeetCollisions();
    // A second pull would make it -100 * kFrame, which is beyond the limit of -2.
    EXPECT_EQ(unit->Velocity().y, -2.0f) << "held at the terminal velocity";
}

TEST_F(SensingTest, SideRayPushesBackOutOfAnObstacle) {
    Character* unit = Spawn("201", TeamType::Player, {0, -1, 0});
    unit->detectSideCollisions = true;
    unit->InitMovement();
    unit->SwitchHorizontalDirection(Direction::Right);
    // The right ray starts at 0.4 - 0.33; the obstacle begins 0.2 beyond that.
    Block("Opponent", {0.07f + 0.2f + 0.5f, -1}, {1, 1});
    // Speed and push are both set so that the obstacle has something to end.
    unit->SetVelocityX(1.0f);
    unit->pushDistance = 1.0f;
    unit->ApplySideCollisions();
    // The obstacle's edge is at 0.27 and the unit's side lies 0.4 from its centre, so the centre
    // has to go back to 0.27 - 0.4 = -0.13.
    EXPECT_NEAR(unit->GetNode()->Position().x, -0.13f, 1e-4);
    EXPECT_EQ(unit->Velocity().x, 0.0f);
    EXPECT_EQ(unit->pushDistance, 0.0f) << "an obstacle ends a push";
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

TEST_F(SensingTest, NearestEnemySearchFiltersByKindAndLooksAtTheBaseLast) {
    Character* near = Spawn("200", TeamType::Opponent, {4, -2, 0});
    Spawn("200", TeamType::Opponent, {8, -2, 0});
    Character* flyer = Spawn("300", TeamType::Opponent, {2, 1, 0});
    Character* unplaced = Spawn("200", TeamType::Opponent, {1, -2, 0});
    engine.StepFrames(1);
    // At x 1 this would be the nearest walker of all. A front point at the origin marks it as not
    // placed, and the search must pass over it.
    unplaced->PlaceSearchPoints(glm::vec3(0.0f), unplaced->BackPosition);  // as a unit not yet on the field
    // The kinds are bits of one mask: they can be joined with |, and 0 matches no unit.
    const int ground = static_cast<int>(TarnGame::AttackTargetType::ToGround);
    const int sky = static_cast<int>(TarnGame::AttackTargetType::ToSky);
    const struct {
        int bits;
        bool withBase;
        Character* expected;
    } cases[] = {
        {ground, true, near},         // the nearer placed walker
        {sky, false, flyer},          // only the flyer is of a kind it may hit
        {0, false, nullptr},          // nothing it may hit
        {0, true, enemyBase},         // the base is always a candidate
        {ground | sky, true, flyer},  // the nearest of all
    };
    const glm::vec3 front{0, -2, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << c.bits << ", base " << c.withBase);
        const NearestEnemy scanned = FindNearestEnemy(Team(TeamType::Opponent), front, c.bits, c.withBase);
        EXPECT_EQ(scanned.nearest, c.expected);
        const NearestEnemy ordered = TargetIndex::Nearest(Team(TeamType::Opponent), front, c.bits, c.withBase);
        EXPECT_EQ(ordered.nearest, scanned.nearest);
        // Compared without tolerance: both searches have to arrive at the very same number.
        EXPECT_EQ(ordered.distance, scanned.distance);
    }
}

// The ordered search must name the same enemy at the same distance as the scan,
// ties to the earlier listed included, also after units moved or the list changed
// within the frame it was ordered in.
TEST_F(SensingTest, OrderedSearchAgreesWithTheScanAsTheCrowdMovesAndChanges) {
    std::vector<Character*> crowd;
    // The pairs at 3 and at 7 are walkers on different rows, y -2 and y -1, and the searches start
    // from -1.5, midway between, so neither row is nearer.
    const float xs[] = {1, 3, 3, 5, 7, 7, 9, 11, 2, 6};  // equal x on purpose: ties
    // Every third unit, beginning with the first, is a flyer: four flyers and six walkers.
    for (int i = 0; i < 10; ++i)
        crowd.push_back(Spawn(i % 3 ? "200" : "300", TeamType::Opponent, {xs[i], i % 2 ? -2.0f : -1.0f, 0}));
    const int ground = static_cast<int>(TarnGame::AttackTargetType::ToGround);
    const int all = ground | static_cast<int>(TarnGame::AttackTargetType::ToSky);
    // Counted so that the frame loop below can stop at the first mismatch and not repeat it for 60
    // frames.
    int disagreements = 0;
    auto compare = [&](const char* when) {
        const auto& enemies = Team(TeamType::Opponent);
        // 33 starting points from -2 to 14, beyond the crowd on both sides, times two masks and
        // two base settings: 132 pairs of searches in one call.
        for (float x = -2.0f; x <= 14.0f; x += 0.5f)
            for (int bits : {ground, all})
                for (bool withBase : {false, true}) {
                    const glm::vec3 front{x, -1.5f, 0};
                    const NearestEnemy scanned = FindNearestEnemy(enemies, front, bits, withBase);
                    const NearestEnemy ordered = TargetIndex::Nearest(enemies, front, bits, withBase);
                    if (ordered.nearest != scanned.nearest || ordered.distance != scanned.distance) {
                        ADD_FAILURE() << when << ": from x " << x << ", bits " << bits << ", base " << withBase;
                        ++disagreements;
                    }
                }
    };
    engine.StepFrames(1);
    compare("as placed");
    // One goes from about 5 to 13 and the other from about 11 to 2, past their neighbours. No
    // frame is stepped, so an order kept from the last comparison is out of date.
    crowd[3]->PlaceSearchPoints(crowd[3]->FrontPosition + glm::vec3(8, 0, 0), crowd[3]->BackPosition + glm::vec3(8, 0, 0));
    crowd[7]->PlaceSearchPoints(crowd[7]->FrontPosition - glm::vec3(9, 0, 0), crowd[7]->BackPosition - glm::vec3(9, 0, 0));
    compare("after two moved within the frame");
    // The unit leaves the list but is not destroyed, so a search still holding the old order could
    // wrongly name it.
    Team(TeamType::Opponent).erase(Team(TeamType::Opponent).begin() + 2);
    // Ten are listed again, so comparing lengths alone would not reveal the change.
    Spawn("200", TeamType::Opponent, {4, -2, 0});  // the same length, another list
    crowd.back()->PlaceSearchPoints({4, -2, 0}, {4.5f, -2, 0});
    compare("after one left and one joined");
    // Here the units move by themselves, so the order shifts from frame to frame in ways not laid
    // out by hand.
    for (int frame = 0; frame < 60 && disagreements == 0; ++frame) {  // walking and fighting
        engine.StepFrames(1);
        compare("in the fight");
    }
}

}  // namespace
}  // namespace combattest
