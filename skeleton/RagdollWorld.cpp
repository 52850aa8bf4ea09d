#include "skeleton/RagdollWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "skeleton/SkeletonRagdoll2D.h"

namespace skeleton {
namespace {

// How near something must be before a limb needs its shape: the broad phase's
// margin, its look-ahead (four steps' travel) and the travel of the step in which
// the shape comes back, each at the most a body moves in a step.
constexpr float kShapeReach = b2_aabbExtension + (b2_aabbMultiplier + 2.0f) * b2_maxTranslation;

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
}

RagdollWorld::RagdollWorld(b2World& shared) : world_(&shared) {
    tracked_.reserve(256);
    bounds_.reserve(256);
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
    PlaceShapes();
}

void RagdollWorld::Track(SkeletonRagdoll2D& ragdoll) {
    Forget(ragdoll);
    tracked_.emplace_back(&ragdoll);
}

void RagdollWorld::Forget(SkeletonRagdoll2D& ragdoll) {
    std::erase_if(tracked_, [&](const engine::Ref<SkeletonRagdoll2D>& r) { return !r || r.Get() == &ragdoll; });
}

void RagdollWorld::PlaceShapes() {
    std::erase_if(tracked_, [](const engine::Ref<SkeletonRagdoll2D>& r) { return !r || !r->IsActive(); });
    bounds_.resize(tracked_.size());
    for (std::size_t i = 0; i < tracked_.size(); ++i) tracked_[i]->Bounds(bounds_[i]);
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        SkeletonRagdoll2D& ragdoll = *tracked_[i];
        const b2AABB near = Grown(bounds_[i], kShapeReach);
        const b2Filter filter = ragdoll.ShapeFilter();
        ragdoll.SetShapes(NearWorld(near, filter) || NearShapeless(i, near, filter));
    }
}

// Whether a shape in the world that the limbs would collide with is near (the
// ragdoll's own shapes are in its group, which the filter keeps apart).
bool RagdollWorld::NearWorld(const b2AABB& near, const b2Filter& filter) {
    struct Query : b2QueryCallback {
        RagdollWorld* self;
        bool found = false;
        bool ReportFixture(b2Fixture* fixture) override {
            found = !fixture->IsSensor() && self->ShouldCollide(fixture);
            return !found;
        }
    } query;
    query.self = this;
    Probe(filter);
    world_->QueryAABB(&query, near);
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
