#pragma once
#include <memory>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/core/Module.h"

namespace engine {
class Engine;
}

namespace skeleton {

// The Box2D world that ragdolls fall in. By default it owns a world of its own
// and steps it at the engine's fixed rate; given another world (the engine's
// physics world) it only lends that one out and leaves the stepping to its owner.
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

private:
    std::unique_ptr<b2World> owned_;
    b2World* world_;
    b2Body* ground_ = nullptr;
};

RagdollWorld& InstallRagdollWorld(engine::Engine& engine);

}  // namespace skeleton
