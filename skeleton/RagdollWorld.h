#pragma once
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/core/Module.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace skeleton {

class SkeletonRagdoll2D;

// The Box2D world that ragdolls fall in. By default it owns a world of its own
// and steps it at the engine's fixed rate; given another world (the engine's
// physics world) it only lends that one out and leaves the stepping to its owner.
//
// After each step it looks at every applied ragdoll: one whose limbs could touch
// nothing within a few steps has its limbs' shapes taken out of the world, and
// gets them back as soon as something its limbs meet (by the world's contact
// filter) comes that near: a static shape on the way the limbs are going, or
// anything that moves within a few steps' travel at the most a body moves. A limb touching nothing moves the same without its
// shape, while in the broad phase every limb in flight was re-filed and paired
// against the others each step only for the filter to drop the pairs.
class RagdollWorld : public engine::Module {
public:
    explicit RagdollWorld(glm::vec2 gravity = {0.0f, -9.81f});
    explicit RagdollWorld(b2World& shared);
    ~RagdollWorld() override;

    static RagdollWorld* Find();
    b2World& World() { return *world_; }
    bool OwnsWorld() const { return owned_ != nullptr; }
    // A flat static ground at height y under the owned world (replacing any earlier one).
    void SetGround(float y);

    void FixedStep(float dt) override;

    // Applied ragdolls, looked at after each step.
    void Track(SkeletonRagdoll2D& ragdoll);
    void Forget(SkeletonRagdoll2D& ragdoll);

private:
    void PlaceShapes(float dt);
    bool NearWorld(const b2AABB& ahead, const b2AABB& near, const b2Filter& filter);
    bool NearShapeless(std::size_t index, const b2AABB& near, const b2Filter& filter);
    // Gives the first probe the limbs' filter.
    void Probe(const b2Filter& limbs);
    // Whether the world's filter lets limbs with the first probe's filter touch `other`.
    bool ShouldCollide(b2Fixture* other);

    std::unique_ptr<b2World> owned_;
    b2World* world_;
    b2Body* ground_ = nullptr;
    // Fixtures no body carries into the broad phase (a body that is not enabled), for
    // asking the world's filter about limbs whose shapes are out.
    b2Body* probe_ = nullptr;
    b2Fixture* probeA_ = nullptr;
    b2Fixture* probeB_ = nullptr;
    std::vector<engine::Ref<SkeletonRagdoll2D>> tracked_;
    std::vector<b2AABB> bounds_;
    std::vector<b2AABB> swept_;
};

RagdollWorld& InstallRagdollWorld(engine::Engine& engine);

}  // namespace skeleton
