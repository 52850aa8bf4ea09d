#include "skeleton/RagdollWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "skeleton/SkeletonRagdoll2D.h"

namespace skeleton {
namespace {

// How near something must be before a limb needs its shape: the broad phase's
// margin, its look-ahead (four steps' travel) and the travel of the step in which
// the shape comes back, each at the most a body moves in a step.
constexpr float kLookAheadSteps = b2_aabbMultiplier + 2.0f;
constexpr float kShapeReach = b2_aabbExtension + kLookAheadSteps * b2_maxTranslation;
// Room on the way ahead for the broad phase's margin and for what gravity and the
// joints change in the limbs' velocities over those steps.
constexpr float kAheadSlack = b2_aabbExtension + 1.0f;

b2AABB Grown(const b2AABB& box, float by) {
    b2AABB grown;
    grown.lowerBound = box.lowerBound - b2Vec2(by, by);
    grown.upperBound = box.upperBound + b2Vec2(by, by);
    return grown;
}

}  // namespace

RagdollWorld::RagdollWorld(glm::vec2 gravity)
    : owned_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))), world_(owned_.get()) {
    tracked_.reserve(256);
    bounds_.reserve(256);
    swept_.reserve(256);
}

RagdollWorld::RagdollWorld(b2World& shared) : world_(&shared) {
    tracked_.reserve(256);
    bounds_.reserve(256);
    swept_.reserve(256);
}

RagdollWorld::~RagdollWorld() = default;

RagdollWorld* RagdollWorld::Find() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->GetModule<RagdollWorld>() : nullptr;
}

void RagdollWorld::SetGround(float y) {
    if (ground_) world_->DestroyBody(ground_);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-10000.0f, y), b2Vec2(10000.0f, y));
    ground_->CreateFixture(&edge, 0.0f);
}

void RagdollWorld::FixedStep(float dt) {
    if (owned_) owned_->Step(dt, 8, 3);
    PlaceShapes(dt);
}

void RagdollWorld::Track(SkeletonRagdoll2D& ragdoll) {
    Forget(ragdoll);
    tracked_.emplace_back(&ragdoll);
}

void RagdollWorld::Forget(SkeletonRagdoll2D& ragdoll) {
    std::erase_if(tracked_, [&](const engine::Ref<SkeletonRagdoll2D>& r) { return !r || r.Get() == &ragdoll; });
}

void RagdollWorld::PlaceShapes(float dt) {
    std::erase_if(tracked_, [](const engine::Ref<SkeletonRagdoll2D>& r) { return !r || !r->IsActive(); });
    bounds_.resize(tracked_.size());
    swept_.resize(tracked_.size());
    for (std::size_t i = 0; i < tracked_.size(); ++i) tracked_[i]->Bounds(bounds_[i], swept_[i], kLookAheadSteps * dt);
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        SkeletonRagdoll2D& ragdoll = *tracked_[i];
        const b2AABB near = Grown(bounds_[i], kShapeReach);
        const b2Filter filter = ragdoll.ShapeFilter();
        ragdoll.SetShapes(NearWorld(Grown(swept_[i], kAheadSlack), near, filter) || NearShapeless(i, near, filter));
    }
}

// Whether a shape in the world that the limbs would collide with is near: a
// static one on their way `ahead`, anything else `near` (the ragdoll's own shapes
// are in its group, which the filter keeps apart).
bool RagdollWorld::NearWorld(const b2AABB& ahead, const b2AABB& near, const b2Filter& filter) {
    struct Query : b2QueryCallback {
        RagdollWorld* self;
        const b2AABB* ahead;
        bool found = false;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->IsSensor() || !self->ShouldCollide(fixture)) return true;
            found = fixture->GetBody()->GetType() != b2_staticBody;
            for (int32 child = 0; !found && child < fixture->GetShape()->GetChildCount(); ++child)
                found = b2TestOverlap(*ahead, fixture->GetAABB(child));
            return !found;
        }
    } query;
    query.self = this;
    query.ahead = &ahead;
    Probe(filter);
    b2AABB both;
    both.Combine(ahead, near);
    world_->QueryAABB(&query, both);
    return query.found;
}

// Whether another ragdoll whose shapes are out, and that the limbs would collide
// with, is near: the world cannot see it.
bool RagdollWorld::NearShapeless(std::size_t index, const b2AABB& near, const b2Filter& filter) {
    for (std::size_t j = 0; j < tracked_.size(); ++j) {
        if (j == index || tracked_[j]->HasShapes() || !b2TestOverlap(near, bounds_[j])) continue;
        Probe(filter);
        probeB_->SetFilterData(tracked_[j]->ShapeFilter());
        if (ShouldCollide(probeB_)) return true;
    }
    return false;
}

void RagdollWorld::Probe(const b2Filter& limbs) {
    if (!probe_) {
        b2BodyDef def;
        def.enabled = false;  // its shapes stay out of the broad phase
        probe_ = world_->CreateBody(&def);
        b2CircleShape point;
        point.m_radius = 0.0f;
        probeA_ = probe_->CreateFixture(&point, 0.0f);
        probeB_ = probe_->CreateFixture(&point, 0.0f);
    }
    probeA_->SetFilterData(limbs);
}

bool RagdollWorld::ShouldCollide(b2Fixture* other) {
    b2ContactFilter* filter = world_->GetContactManager().m_contactFilter;
    return !filter || filter->ShouldCollide(probeA_, other);
}

RagdollWorld& InstallRagdollWorld(engine::Engine& engine) { return engine.EmplaceModule<RagdollWorld>(); }

}  // namespace skeleton
