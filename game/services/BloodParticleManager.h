#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace TarnGame {

// Blood spray of a unit (the head's or the body's). It keeps room for the
// particles' collision records but reacts to no collision.
class BloodParticleManager : public engine::ComponentT<BloodParticleManager> {
public:
    static constexpr int kCollisionRecords = 200;

    struct CollisionRecord {
        float x = 0.0f, y = 0.0f;
    };

    BloodParticleManager() : collisionEvents(kCollisionRecords) {}

    void Awake() override;
    // Fields: isHead.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::ParticleSystem> particle;
    std::vector<CollisionRecord> collisionEvents;
    bool isHead = false;
};

}  // namespace TarnGame
