/*
 * Keeps fixtures in one Box2D dynamic tree per layer and answers box queries and ray casts from
 * the trees a layer mask selects. Adding a fixture gives a number that packs its layer with its
 * tree proxy, which moving and removing unpack to find the tree again. The mask of filled layers
 * changes with the per-layer counts, so searches skip empty trees.
 */
#include "engine/physics/FollowerTree.h"

#include <bit>

namespace engine {

b2AABB FollowerTree::BoxOf(const b2Fixture& fixture) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    return box;
}

std::int32_t FollowerTree::Add(b2Fixture& fixture, int layer) {
    // A layer outside 0 to 31 is filed under layer 0, which keeps the shift and the index in
    // range.
    const int at = layer >= 0 && layer < 32 ? layer : 0;
    ++counts_[at];
    filled_ |= 1u << at;
    // Layer 3 with tree proxy 5 gives 3 * 67108864 + 5 = 201326597; shifting right by 26 gives
    // back 3, the low 26 bits 5.
    return at << kLayerShift | trees_[at].CreateProxy(BoxOf(fixture), &fixture);
}

void FollowerTree::Move(std::int32_t proxy, const b2Fixture& fixture, const b2Vec2& displacement) {
    trees_[proxy >> kLayerShift].MoveProxy(proxy & ((1 << kLayerShift) - 1), BoxOf(fixture), displacement);
}

void FollowerTree::Remove(std::int32_t proxy) {
    const int at = proxy >> kLayerShift;
    trees_[at].DestroyProxy(proxy & ((1 << kLayerShift) - 1));
    if (--counts_[at] == 0) filled_ &= ~(1u << at);
}

void FollowerTree::Query(b2QueryCallback& callback, const b2AABB& box, std::uint32_t layers) const {
    struct Visit {
        const b2DynamicTree* tree;
        b2QueryCallback* callback;
        bool QueryCallback(std::int32_t proxy) {
            return callback->ReportFixture(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
        }
    };
    // Clearing the lowest set bit each round visits layers in rising order: 0b1010 gives layer 1,
    // then 3.
    for (std::uint32_t left = filled_ & layers; left != 0; left &= left - 1) {
        const b2DynamicTree& tree = trees_[static_cast<std::size_t>(std::countr_zero(left))];
        Visit visit{&tree, &callback};
        tree.Query(&visit, box);
    }
}

void FollowerTree::RayCast(b2RayCastCallback& callback, const b2Vec2& from, const b2Vec2& to, std::uint32_t layers) const {
    // A clip or an end the callback asks for holds across the layers' trees.
    struct Visit {
        const b2DynamicTree* tree;
        b2RayCastCallback* callback;
        float* limit;
        bool* ended;
        float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy) {
            auto* fixture = static_cast<b2Fixture*>(tree->GetUserData(proxy));
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            const float answer = callback->ReportFixture(fixture, point, output.normal, fraction);
            if (answer == 0.0f) *ended = true;
            if (answer > 0.0f && answer < *limit) *limit = answer;
            return answer;
        }
    };
    float limit = 1.0f;
    bool ended = false;
    for (std::uint32_t left = filled_ & layers; left != 0 && !ended; left &= left - 1) {
        const b2DynamicTree& tree = trees_[static_cast<std::size_t>(std::countr_zero(left))];
        Visit visit{&tree, &callback, &limit, &ended};
        b2RayCastInput input;
        input.p1 = from;
        input.p2 = to;
        // Fractions stay relative to the whole segment, as p1 and p2 don't change: after an answer
        // of 0.4 the next tree is searched only over the first 40 percent.
        input.maxFraction = limit;
        tree.RayCast(&visit, input);
    }
}

}  // namespace engine
