#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"


namespace engine {

class Collider2D;
class CollisionMatrix;
class Node;
class Physics;

// Which trigger pairs touch, and the enter and exit calls that follow. A pair
// touches when the shapes overlap, at least one is a trigger, at least one
// moves with a Rigidbody2D (of any type), and their layers meet. Each begin and
// each end is told once to every component of both colliders' nodes and of
// their bodies' nodes. Calls are queued and made outside the physics step; a
// collider that leaves the world (disabled, deactivated, destroyed) ends its
// pairs at once, and the other side's exit gets a null collider if this one is
// already gone by the time the call is made.
//
// Only the colliders that changed since the last update (moved, turned, took
// other shapes or layer, came or went) look for their pairs again; a pair of two
// that stayed as they were stands as it was. Each such collider looks from its
// own side, so a moved trigger that follows its node finds the still body it
// now touches. The pairs found are the same as if every collider on a body
// looked every step, and so are the calls and their order (by the pair's serials).
class TriggerTracker {
public:
    // Finds what the triggers touch now and queues the changes.
    void Update(const std::vector<Collider2D*>& colliders, const Physics& physics, const CollisionMatrix& matrix);
    void Remove(Collider2D& collider);
    // Room for the pairs and calls of `colliders` colliders, made as they join the
    // world, so that a frame in which the crowd presses together does not grow the lists.
    void Reserve(std::size_t colliders);
    // Makes the queued calls, including those queued while calling.
    void Dispatch();
    // Every collider looks for its pairs again at the next update (the layers that meet changed).
    void LookAgain() { ++round_; }
    // The collider is hosted or filed anew (its body came back into the world).
    static void LookAgain(Collider2D& collider);
    // Drops every pair and queued call without telling anyone.
    void Clear();

    std::size_t TouchingCount() const { return touching_.size(); }
    bool HasPending() const { return !events_.empty(); }

private:
    struct Side {
        Ref<Collider2D> collider;
        Ref<Node> node;
        Ref<Node> bodyNode;
    };
    struct Pair {
        std::uint64_t key;
        Side a, b;
    };
    struct Found {
        std::uint64_t key;
        Collider2D* a;
        Collider2D* b;
        bool operator<(const Found& o) const { return key < o.key; }
    };
    struct Event {
        bool enter;
        Side a, b;
    };

    static Side SideOf(Collider2D* collider);
    static void Deliver(const Side& to, Collider2D* other, bool enter);
    // Takes down what the collider is now; whether any of it changed since the last update.
    bool Look(Collider2D& collider) const;
    static void PoseOf(const Collider2D& collider, float (&pose)[4]);
    static bool Stands(const Pair& pair);
    void FindTouching(Collider2D& mover, const Physics& physics, const CollisionMatrix& matrix);

    // Pairs a collider is expected to be part of at most; more than that grow the lists.
    static constexpr std::size_t kPairsPerCollider = 2;

    std::vector<Pair> touching_;  // sorted by key
    std::vector<Pair> next_;
    std::vector<Found> found_;
    std::vector<Event> events_;
    std::vector<Collider2D*> changed_;
    std::uint32_t round_ = 1;  // a new round forgets what every collider was seen as
};

}  // namespace engine
