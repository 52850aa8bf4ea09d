#include "skeleton/RagdollWorld.h"

#include "engine/core/Engine.h"

namespace skeleton {

RagdollWorld::RagdollWorld(glm::vec2 gravity)
    : owned_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))), world_(owned_.get()) {}

RagdollWorld::RagdollWorld(b2World& shared) : world_(&shared) {}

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
}

RagdollWorld& InstallRagdollWorld(engine::Engine& engine) { return engine.EmplaceModule<RagdollWorld>(); }

}  // namespace skeleton
