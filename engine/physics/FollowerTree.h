#pragma once
#include <cstdint>

#include <box2d/box2d.h>

namespace engine {

// The shapes of triggers that follow their nodes, kept out of the Box2D world.
// Such a shape never makes a contact, yet in the world every move of its node
// re-files it in the broad phase and has the next step pair it against all it
// overlaps; a crowd of them costs more than the bodies it is there for. Here a
// move only re-files the shape when it leaves its fattened box, and nothing pairs.
// The shapes' fixtures sit on bodies kept out of the world, so they keep their
// transforms, shapes and user data as any fixture does.
class FollowerTree {
public:
    // Files the fixture where its body is now; returns the proxy to move and remove it by.
    std::int32_t Add(b2Fixture& fixture);
    // Re-files the fixture after its body moved by `displacement`.
    void Move(std::int32_t proxy, const b2Fixture& fixture, const b2Vec2& displacement);
    void Remove(std::int32_t proxy);

    // As b2World::QueryAABB: every fixture whose fattened box meets `box`.
    void Query(b2QueryCallback& callback, const b2AABB& box) const;
    // As b2World::RayCast: every fixture the segment crosses, the callback's
    // answer clipping, ending or going on with the cast.
    void RayCast(b2RayCastCallback& callback, const b2Vec2& from, const b2Vec2& to) const;

private:
    static b2AABB BoxOf(const b2Fixture& fixture);

    b2DynamicTree tree_;
};

}  // namespace engine
