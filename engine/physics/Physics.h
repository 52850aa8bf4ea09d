#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/core/Module.h"
#include "engine/physics/FollowerTree.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeSink.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

class Collider2D;
class Engine;
class HingeJoint2D;
class ProjectSettings;
class Rigidbody2D;

// The engine's 2D physics world. Each fixed step it places the bodies and
// node-following colliders where their nodes are, steps Box2D, puts the moved
// bodies' poses back on their nodes, and then tells the nodes whose triggers
// began or stopped touching. Queries first bring the world up to date with the
// nodes, so they see every transform as it is at the moment of the query; their
// results go into arrays the caller owns, and the count is never more than fits.
class Physics : public Module {
public:
    explicit Physics(PhysicsSettings settings = {});
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The running engine's physics, or null when none is installed.
    static Physics* Find();
    static Physics& Get();

    b2World& World() { return *world_; }
    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);
    const CollisionMatrix& Matrix() const { return settings_.matrix; }
    // Changes which layers meet; contacts already made are checked again.
    void SetLayerCollision(int a, int b, bool collide);

    // Places the bodies and colliders whose nodes moved.
    void SyncTransforms();
    // One step of the world (the engine calls it at its fixed rate).
    void FixedStep(float dt) override;
    void EndFrame() override;
    void Shutdown() override;

    // Queries. Directions need not be unit length; a zero direction or distance
    // makes a cast an overlap test at the origin.
    RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfiniteDistance,
                         std::int32_t layerMask = kAllLayers, QueryOptions options = {});
    // Every hit along the ray, nearest first.
    int RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
                   std::int32_t layerMask = kAllLayers, QueryOptions options = {});
    // Every collider the swept box meets, nearest first. `angle` in degrees.
    int BoxCast(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction, float distance,
                std::span<RaycastHit2D> results, std::int32_t layerMask = kAllLayers, QueryOptions options = {});
    int CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
                   std::int32_t layerMask = kAllLayers, QueryOptions options = {});
    // The oldest collider containing the point, or null.
    Collider2D* OverlapPoint(glm::vec2 point, std::int32_t layerMask = kAllLayers, QueryOptions options = {});
    int OverlapPointAll(glm::vec2 point, std::span<Collider2D*> results, std::int32_t layerMask = kAllLayers,
                        QueryOptions options = {});
    int OverlapBox(glm::vec2 center, glm::vec2 size, float angle, std::span<Collider2D*> results,
                   std::int32_t layerMask = kAllLayers, QueryOptions options = {});
    int OverlapCircle(glm::vec2 center, float radius, std::span<Collider2D*> results, std::int32_t layerMask = kAllLayers,
                      QueryOptions options = {});

    // Every fixture whose box meets `box`, in the world or following its node
    // (of those, only the ones on `layers`; the callback still checks the world's).
    void QueryAABB(b2QueryCallback& callback, const b2AABB& box, std::uint32_t layers = ~0u) const;

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }
    // Bodies the world steps (those of the followers are kept apart).
    int SteppedBodyCount() const { return world_->GetBodyCount(); }

    // Component side ----------------------------------------------------------
    std::uint32_t NextSerial() { return ++serial_; }
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void ApplyMaterial(Collider2D& collider);
    void CreateBody(Rigidbody2D& body);
    void EnableBody(Rigidbody2D& body, bool enabled);
    void DestroyBody(Rigidbody2D& body);
    // The body's colliders are placed on it again (its type decides how triggers ride).
    void RehostRiders(Rigidbody2D& body);
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);

    // Whether a query with this mask and these options sees the fixture.
    static bool Passes(const b2Fixture* fixture, std::uint32_t mask, const QueryOptions& options);
    static Collider2D* ColliderOf(const b2Fixture* fixture);

private:
    class Filter;
    class Goodbye;
    struct Candidate {
        RaycastHit2D hit;
        std::uint32_t serial;
        // A shape already over the fixture at the cast's start: where it meets it is
        // worked out only if the hit is kept.
        const b2Fixture* overlap;
    };

    void Attach(Collider2D& collider, const Rigidbody2D* leaving = nullptr);
    void Detach(Collider2D& collider);
    void MakeOwnBody(Collider2D& collider, bool follower);
    static bool HostEnabled(const Collider2D& collider);
    void FileFollower(Collider2D& collider);
    void UnfileFollower(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void ReattachUnder(Rigidbody2D& body);
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void SyncJoints();
    void BeginMoves(float dt);
    bool WriteBack();
    // Every fixture the segment crosses, in the world or following its node.
    void RayCast(b2RayCastCallback& callback, glm::vec2 from, glm::vec2 to, std::uint32_t layers = ~0u) const;
    int CastShape(const b2Shape& shape, glm::vec2 origin, glm::vec2 direction, float distance,
                  std::span<RaycastHit2D> results, std::uint32_t mask, const QueryOptions& options);
    int OverlapShape(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results, std::uint32_t mask,
                     const QueryOptions& options);
    int TakeNearest(std::span<RaycastHit2D> results, glm::vec2 origin = {}, glm::vec2 direction = {});
    void OverlapHit(const b2Fixture* fixture, glm::vec2 origin, glm::vec2 direction, RaycastHit2D& hit) const;

    PhysicsSettings settings_;
    std::unique_ptr<b2World> world_;
    // Never stepped: it holds the bodies of the triggers that follow their nodes, so
    // that the world's step, which walks every body it has, never meets them.
    std::unique_ptr<b2World> shelf_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Goodbye> goodbye_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<HingeJoint2D*> joints_;
    FollowerTree followers_;
    TriggerTracker triggers_;
    ShapeSink sink_;
    std::vector<Candidate> candidates_;
    std::vector<Collider2D*> scratchColliders_;
    std::vector<Node*> movedNodes_;
    std::vector<Collider2D*> nodeColliders_;
    std::vector<Rigidbody2D*> movedBodies_;
    std::vector<Collider2D*> movedColliders_;
    std::uint32_t serial_ = 0;
    std::uint32_t queryStamp_ = 0;
    std::uint64_t syncedEpoch_ = 0;
    bool resyncNeeded_ = true;
    bool shuttingDown_ = false;
};

// Adds the physics module, set up from the project settings' "physics" section
// (see PhysicsSettings), after the resources module.
Physics& InstallPhysics(Engine& engine);

}  // namespace engine
