#pragma once
#include <array>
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
//
// Each layer has a tree of its own, so that a query for some layers (a unit's
// body looks only for the layers it meets) never walks the shapes of the others.
class FollowerTree {
public:
    static constexpr std::uint32_t kAllLayers = ~0u;

    // Files the fixture on `layer` (0 to 31) where its body is now; returns the
    // proxy to move and remove it by.
    std::int32_t Add(b2Fixture& fixture, int layer);
    // Re-files the fixture after its body moved by `displacement`.
    void Move(std::int32_t proxy, const b2Fixture& fixture, const b2Vec2& displacement);
    void Remove(std::int32_t proxy);

    // As b2World::QueryAABB: every fixture on a layer of `layers` whose fattened box meets `box`.
    void Query(b2QueryCallback& callback, const b2AABB& box, std::uint32_t layers = kAllLayers) const;
    // As b2World::RayCast: every fixture on a layer of `layers` the segment
    // crosses, the callback's answer clipping, ending or going on with the cast.
    void RayCast(b2RayCastCallback& callback, const b2Vec2& from, const b2Vec2& to,
                 std::uint32_t layers = kAllLayers) const;

private:
    static constexpr int kLayerShift = 26;  // a proxy is its layer above its place in that layer's tree
    static b2AABB BoxOf(const b2Fixture& fixture);

    std::array<b2DynamicTree, 32> trees_;
    std::uint32_t filled_ = 0;  // the layers whose trees hold anything
    std::array<std::int32_t, 32> counts_{};
};

}  // namespace engine
