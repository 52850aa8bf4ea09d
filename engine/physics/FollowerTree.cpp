#include "engine/physics/FollowerTree.h"

namespace engine {

b2AABB FollowerTree::BoxOf(const b2Fixture& fixture) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    return box;
}

std::int32_t FollowerTree::Add(b2Fixture& fixture) { return tree_.CreateProxy(BoxOf(fixture), &fixture); }

void FollowerTree::Move(std::int32_t proxy, const b2Fixture& fixture, const b2Vec2& displacement) {
    tree_.MoveProxy(proxy, BoxOf(fixture), displacement);
}

void FollowerTree::Remove(std::int32_t proxy) { tree_.DestroyProxy(proxy); }

void FollowerTree::Query(b2QueryCallback& callback, const b2AABB& box) const {
    struct Visit {
        const b2DynamicTree* tree;
        b2QueryCallback* callback;
        bool QueryCallback(std::int32_t proxy) {
            return callback->ReportFixture(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
        }
    } visit{&tree_, &callback};
    tree_.Query(&visit, box);
}

void FollowerTree::RayCast(b2RayCastCallback& callback, const b2Vec2& from, const b2Vec2& to) const {
    struct Visit {
        const b2DynamicTree* tree;
        b2RayCastCallback* callback;
        float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy) {
            auto* fixture = static_cast<b2Fixture*>(tree->GetUserData(proxy));
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            return callback->ReportFixture(fixture, point, output.normal, fraction);
        }
    } visit{&tree_, &callback};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    tree_.RayCast(&visit, input);
}

}  // namespace engine
