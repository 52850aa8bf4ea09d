#pragma once
#include "engine/core/Component.h"

namespace TarnGame {

// One of the framework's global services, added by start-up: plays one-shot particle effects by kind from object pools.
// The live one is published as Instance while it exists.
class ParticleManager : public engine::ComponentT<ParticleManager> {
public:
    ParticleManager() = default;
    ParticleManager(const ParticleManager& other) : engine::ComponentT<ParticleManager>(other) {}
    ~ParticleManager() override;

    static ParticleManager* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline ParticleManager* instance_ = nullptr;
};

}  // namespace TarnGame
