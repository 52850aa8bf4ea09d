// The world's queries: rays, shape casts and overlap tests.
#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Infinite rays stop here; the field is a few dozen units wide.
constexpr float kMaxDistance = 10000.0f;

// Turns a caller's distance into a finite length. The test is negated so that NaN gives 0 as well,
// along with zero and negative values; 25000 or infinity gives kMaxDistance.
float Reach(float distance) {
    if (!(distance > 0.0f)) return 0.0f;
    return std::min(distance, kMaxDistance);
}

// A zero vector stays zero instead of being divided by its length. The casts compare the result
// with zero to fall back to an overlap test.
glm::vec2 Unit(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec2(0.0f);
}

// Only a coarse filter for the tree; TestPoint decides afterwards. Far from zero, say at 100, the
// epsilon is lost to rounding and the box shrinks to a point, which still works because Box2D
// counts touching boxes as overlapping.
b2AABB PointBox(glm::vec2 p) {
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - b2_epsilon, p.y - b2_epsilon);
    box.upperBound = b2Vec2(p.x + b2_epsilon, p.y + b2_epsilon);
    return box;
}

// Calls `visit` for every fixture whose box meets `box` and that the query sees.
template <class Visit>
void ForEachFixture(const Physics& physics, const b2AABB& box, std::uint32_t mask, const QueryOptions& options, Visit&& visit) {
    // Box2D wants an object with a virtual method, so this one carries the callable to it. It
    // holds pointers to the caller's arguments, which is fine as the query is over before this
    // function returns.
    struct Query : b2QueryCallback {
        Visit* visit;
        std::uint32_t mask;
        const QueryOptions* options;
        bool ReportFixture(b2Fixture* fixture) override {
            if (Physics::Passes(fixture, mask, *options)) (*visit)(fixture);
            // True asks for the next fixture; false would end the world's query at the first one.
            return true;
        }
    } query;
    query.visit = &visit;
    query.mask = mask;
    query.options = &options;
    physics.QueryAABB(query, box, mask);
}

}  // namespace

// Two separate passes. A callback that returns false ends the world's pass, but the followers are
// still queried after it.
void Physics::QueryAABB(b2QueryCallback& callback, const b2AABB& box, std::uint32_t layers) const {
    world_->QueryAABB(&callback, box);
    followers_.Query(callback, box, layers);
}

// The followers get the full segment again, however much the callback shortened the first pass. A
// callback looking for the nearest hit must therefore compare fractions itself and not take the
// last report as the nearest.
void Physics::RayCast(b2RayCastCallback& callback, glm::vec2 from, glm::vec2 to, std::uint32_t layers) const {
    world_->RayCast(&callback, ToB2(from), ToB2(to));
    followers_.RayCast(callback, ToB2(from), ToB2(to), layers);
}

// Both getters give null on a miss, so they can be called without testing the collider first.
Node* RaycastHit2D::GetNode() const { return collider ? collider->GetNode() : nullptr; }
Rigidbody2D* RaycastHit2D::GetRigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

bool Physics::Passes(const b2Fixture* fixture, std::uint32_t mask, const QueryOptions& options) {
    const Collider2D* collider = ColliderOf(fixture);
    if (!collider || (fixture->IsSensor() && !options.includeTriggers)) return false;
    const int layer = collider->GetNode()->Layer();
    // The range check comes first because shifting 32 bits by a negative amount or by 32 and more
    // is undefined. With mask 5 (layers 0 and 2), layer 2 gives 5 >> 2 & 1 = 1 and is seen, layer
    // 1 gives 0 and is not.
    return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0;
}

// Sorts the candidates nearest first (older colliders first on ties), keeps one
// hit per collider and copies what fits; overlaps kept learn where they meet the
// cast from `origin` going `direction`.
int Physics::TakeNearest(std::span<RaycastHit2D> results, glm::vec2 origin, glm::vec2 direction) {
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        // Overlaps have fraction 0 and so lead, in order of age: (0.5, serial 9), (0, serial 7),
        // (0, serial 3) become serials 3, 7, 9.
        return a.hit.fraction != b.hit.fraction ? a.hit.fraction < b.hit.fraction : a.serial < b.serial;
    });
    // A number new to this call marks the colliders already taken, so no set is needed and no
    // marks have to be cleared. As the list is sorted by now, the hit kept for a collider with
    // several fixtures is its nearest.
    const std::uint32_t stamp = ++queryStamp_;
    std::size_t count = 0;
    for (const Candidate& c : candidates_) {
        if (count == results.size()) break;
        Collider2D* collider = c.hit.collider;
        if (collider->state_.queryStamp == stamp) continue;
        collider->state_.queryStamp = stamp;
        results[count] = c.hit;
        if (c.overlap) OverlapHit(c.overlap, origin, direction, results[count]);
        ++count;
    }
    return static_cast<int>(count);
}

RaycastHit2D Physics::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::int32_t layerMask,
                              QueryOptions options) {
    SyncTransforms();
    const auto mask = static_cast<std::uint32_t>(layerMask);
    const glm::vec2 unit = Unit(direction);
    // A zero direction wins over the distance: even an infinite one becomes a reach of 0.
    const float reach = unit == glm::vec2(0.0f) ? 0.0f : Reach(distance);
    RaycastHit2D best;
    if (options.startInColliders) {
        // Box2D's ray cast does not report a circle or polygon that the ray starts inside, so
        // those are looked for with a point test. The oldest one wins, with a normal facing back
        // along the ray.
        ForEachFixture(*this, PointBox(origin), mask, options, [&](b2Fixture* f) {
            Collider2D* c = ColliderOf(f);
            if ((!best.collider || c->Serial() < best.collider->Serial()) && f->TestPoint(ToB2(origin)))
                best = {origin, -unit, 0.0f, 0.0f, c};
        });
        // Nothing can be nearer than a collider at the origin, so the ray itself is skipped.
        if (best.collider || reach <= 0.0f) return best;
    }
    if (reach <= 0.0f) return best;
    // The nearest hit, older colliders first on ties.
    struct Ray : b2RayCastCallback {
        std::uint32_t mask;
        const QueryOptions* options;
        float reach;
        RaycastHit2D* best;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            // -1 makes Box2D ignore this fixture and carry on with the ray at its present length;
            // 0 would end the cast.
            if (!Passes(f, mask, *options)) return -1.0f;
            Collider2D* c = ColliderOf(f);
            // Needed although the ray is clipped below, since the followers' pass starts again at
            // full length and an equal fraction can still be reported.
            if (!best->collider || fraction < best->fraction ||
                (fraction == best->fraction && c->Serial() < best->collider->Serial()))
                *best = {ToGlm(point), ToGlm(normal), fraction, fraction * reach, c};
            // Clips the ray here: after a hit at 0.25 of a reach of 20, the rest of this pass
            // looks only at the first 5 units. Fractions are still measured on the whole segment.
            return fraction;
        }
    } ray;
    ray.mask = mask;
    ray.options = &options;
    ray.reach = reach;
    ray.best = &best;
    RayCast(ray, origin, origin + unit * reach, mask);
    return best;
}

int Physics::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
                        std::int32_t layerMask, QueryOptions options) {
    SyncTransforms();
    // The buffer is a member shared by the casts and keeps its capacity between them, so whatever
    // the last query left must go first.
    candidates_.clear();
    const auto mask = static_cast<std::uint32_t>(layerMask);
    const glm::vec2 unit = Unit(direction);
    const float reach = unit == glm::vec2(0.0f) ? 0.0f : Reach(distance);
    if (options.startInColliders) {
        ForEachFixture(*this, PointBox(origin), mask, options, [&](b2Fixture* f) {
            if (!f->TestPoint(ToB2(origin))) return;
            candidates_.push_back({{origin, -unit, 0.0f, 0.0f, ColliderOf(f)}, ColliderOf(f)->Serial(), nullptr});
        });
    }
    if (reach > 0.0f) {
        struct Ray : b2RayCastCallback {
            Physics* self;
            std::uint32_t mask;
            const QueryOptions* options;
            float reach;
            glm::vec2 origin;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                if (!Passes(f, mask, *options)) return -1.0f;
                Collider2D* c = ColliderOf(f);
                self->candidates_.push_back({{ToGlm(point), ToGlm(normal), fraction, fraction * reach, c}, c->Serial(), nullptr});
                // 1 keeps the ray at full length so that farther fixtures are reported too. They
                // come in tree order, which TakeNearest sorts.
                return 1.0f;
            }
        } ray;
        ray.self = this;
        ray.mask = mask;
        ray.options = &options;
        ray.reach = reach;
        ray.origin = origin;
        RayCast(ray, origin, origin + unit * reach, mask);
    }
    // No origin or direction is passed because none of these candidates has `overlap` set.
    return TakeNearest(results);
}

// Where an overlapping shape meets the collider: the collider's point nearest
// the cast's origin, and the way out from there.
void Physics::OverlapHit(const b2Fixture* fixture, glm::vec2 origin, glm::vec2 direction, RaycastHit2D& hit) const {
    // Measures from the fixture to the cast's origin, given as a shape of one point with no
    // radius. The point is already in world space, hence the identity transform.
    b2DistanceInput input;
    input.proxyA.Set(fixture->GetShape(), 0);
    const b2Vec2 point = ToB2(origin);
    input.proxyB.Set(&point, 1, 0.0f);
    input.transformA = fixture->GetBody()->GetTransform();
    input.transformB.SetIdentity();
    // Counts the shape's radius, without which a circle would be measured from its centre.
    input.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh; the struct does not clear its own count.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    hit.fraction = 0.0f;
    hit.distance = 0.0f;
    // For a circle of radius 1 at (3, 0) and an origin of (0, 0) the distance is 3 - 1 = 2, the
    // point (2, 0) and the normal (-1, 0). When the origin is inside the collider there is no such
    // direction, so the branch below faces back along the cast.
    if (output.distance > 0.0f) {
        hit.point = ToGlm(output.pointA);
        hit.normal = Unit(origin - hit.point);
    } else {
        hit.point = origin;
        hit.normal = -direction;
    }
}

int Physics::CastShape(const b2Shape& shape, glm::vec2 origin, glm::vec2 direction, float distance,
                       std::span<RaycastHit2D> results, std::uint32_t mask, const QueryOptions& options) {
    SyncTransforms();
    candidates_.clear();
    const glm::vec2 unit = Unit(direction);
    const float reach = unit == glm::vec2(0.0f) ? 0.0f : Reach(distance);
    const glm::vec2 travel = unit * reach;
    b2Transform start;
    // No rotation here: a box has its angle built into its vertices by BoxCast.
    start.Set(ToB2(origin), 0.0f);
    b2Transform end;
    end.Set(ToB2(origin + travel), 0.0f);
    b2AABB box, endBox;
    shape.ComputeAABB(&box, start, 0);
    shape.ComputeAABB(&endBox, end, 0);
    // The shape slides without turning, so the box around its start and end holds every position
    // between. A diagonal sweep makes it much larger than the path, and the exact tests below
    // discard the extras.
    box.Combine(endBox);
    ForEachFixture(*this, box, mask, options, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        const b2Transform& at = f->GetBody()->GetTransform();
        // Shapes that touch at the start are settled here, leaving b2ShapeCast only those that
        // start apart.
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, start, at)) {
            // Only a moving cast heeds startInColliders. With no reach the overlap is the whole
            // question and is kept, unlike in Raycast, which then finds nothing.
            if (reach > 0.0f && !options.startInColliders) return;
            RaycastHit2D hit{};
            hit.collider = c;
            candidates_.push_back({hit, c->Serial(), f});
            return;
        }
        if (reach <= 0.0f) return;
        b2ShapeCastInput input;
        // The fixture is A and stands still; the swept shape is B and does all the moving. Lambda
        // is then the part of `travel` covered: 0.25 of a reach of 8 is a distance of 2.
        input.proxyA.Set(f->GetShape(), 0);
        input.proxyB.Set(&shape, 0);
        input.transformA = at;
        input.transformB = start;
        input.translationB = ToB2(travel);
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) return;
        candidates_.push_back(
            {{ToGlm(output.point), ToGlm(output.normal), output.lambda, output.lambda * reach, c}, c->Serial(), nullptr});
    });
    return TakeNearest(results, origin, unit);
}

int Physics::BoxCast(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction, float distance,
                     std::span<RaycastHit2D> results, std::int32_t layerMask, QueryOptions options) {
    b2PolygonShape box;
    // SetAsBox takes half sizes. The lower limit keeps a zero or negative size from collapsing the
    // polygon: (2, 0) becomes a thin bar with half sizes 1 and b2_linearSlop.
    box.SetAsBox(std::max(size.x * 0.5f, b2_linearSlop), std::max(size.y * 0.5f, b2_linearSlop), b2Vec2(0, 0),
                 glm::radians(angle));
    box.m_radius = 0.0f;  // the box as given, without Box2D's skin
    return CastShape(box, origin, direction, distance, results, static_cast<std::uint32_t>(layerMask), options);
}

int Physics::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                        std::span<RaycastHit2D> results, std::int32_t layerMask, QueryOptions options) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, b2_linearSlop);
    return CastShape(circle, origin, direction, distance, results, static_cast<std::uint32_t>(layerMask), options);
}

// Colliders in scratchColliders_ in the order they were made, once each, as many as fit.
static int TakeOldest(std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
    // Sorting also puts repeats of a collider side by side, which std::unique relies on. Repeats
    // go before the count is cut, so they take no slots: serials 7, 3, 7 with two slots give 3, 7.
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->Serial() < b->Serial(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

int Physics::OverlapPointAll(glm::vec2 point, std::span<Collider2D*> results, std::int32_t layerMask,
                             QueryOptions options) {
    SyncTransforms();
    scratchColliders_.clear();
    ForEachFixture(*this, PointBox(point), static_cast<std::uint32_t>(layerMask), options, [&](b2Fixture* f) {
        // A collider with several fixtures over the point is added once for each; TakeOldest drops
        // the repeats.
        if (f->TestPoint(ToB2(point))) scratchColliders_.push_back(ColliderOf(f));
    });
    return TakeOldest(scratchColliders_, results);
}

Collider2D* Physics::OverlapPoint(glm::vec2 point, std::int32_t layerMask, QueryOptions options) {
    // One slot is enough for the oldest, because all matches are gathered and sorted before any is
    // copied.
    Collider2D* first[1] = {nullptr};
    return OverlapPointAll(point, first, layerMask, options) > 0 ? first[0] : nullptr;
}

int Physics::OverlapShape(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results, std::uint32_t mask,
                          const QueryOptions& options) {
    SyncTransforms();
    scratchColliders_.clear();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    ForEachFixture(*this, box, mask, options, [&](b2Fixture* f) {
        // Meeting boxes do not prove that the shapes meet, so the exact test decides.
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
            scratchColliders_.push_back(ColliderOf(f));
    });
    return TakeOldest(scratchColliders_, results);
}

int Physics::OverlapBox(glm::vec2 center, glm::vec2 size, float angle, std::span<Collider2D*> results,
                        std::int32_t layerMask, QueryOptions options) {
    b2PolygonShape box;
    box.SetAsBox(std::max(size.x * 0.5f, b2_linearSlop), std::max(size.y * 0.5f, b2_linearSlop), b2Vec2(0, 0),
                 glm::radians(angle));
    box.m_radius = 0.0f;
    b2Transform xf;
    // Only places the box; its angle is already in the vertices.
    xf.Set(ToB2(center), 0.0f);
    return OverlapShape(box, xf, results, static_cast<std::uint32_t>(layerMask), options);
}

int Physics::OverlapCircle(glm::vec2 center, float radius, std::span<Collider2D*> results, std::int32_t layerMask,
                           QueryOptions options) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, b2_linearSlop);
    b2Transform xf;
    xf.Set(ToB2(center), 0.0f);
    return OverlapShape(circle, xf, results, static_cast<std::uint32_t>(layerMask), options);
}

}  // namespace engine
