#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "game/framework/PoolObject.h"

namespace engine {
class ParticleSystem;
}

namespace TarnGame {

// A pooled effect: plays its particle systems where it is put and goes back to its
// pool by itself once the main system's duration (and a short tail) has passed.
class ParticlePoolObject : public engine::ComponentT<ParticlePoolObject, PoolObject> {
public:
    // Time left after the emission stops, for the last particles to fade.
    static constexpr float kTailSeconds = 0.1f;

    void InitOnce() override;

    void Play(const glm::vec3& position, engine::Node* parent);
    void Play(const glm::vec3& position, const glm::quat& rotation, engine::Node* parent, bool defaultRotation);

    engine::ParticleSystem* Particle() const { return particle.Get(); }

    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::ParticleSystem> particle;
    float duration = 0.0f;

private:
    engine::Sequence EndSequence();
    void FindSystems();

    // Every system of the effect (the main one first): layered effects play together.
    std::vector<engine::Ref<engine::ParticleSystem>> systems_;
    engine::SequenceId endSequence_ = 0;
};

// Plays every particle system at and below `node` (the layers of one effect).
void PlayParticleTree(engine::Node* node);
void StopParticleTree(engine::Node* node);

}  // namespace TarnGame
