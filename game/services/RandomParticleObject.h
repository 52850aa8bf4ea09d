#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/services/ParticleType.h"

namespace engine {
class Node;
}

namespace TarnGame {

// Scatters one kind of ambient effect over a box local to `parent`, at random
// intervals, from `amount` independent slots. Its owner calls Init once and
// Update every frame.
struct RandomParticleObject {
    std::vector<float> currentTimeArray;
    engine::Ref<engine::Node> parent;
    ParticleType effectType = ParticleType::base_explode;
    glm::vec3 minPosition{0.0f};
    glm::vec3 maxPosition{0.0f};
    float minInterval = 1.0f;
    float maxInterval = 1.0f;
    std::int32_t amount = 0;

    void Init();
    void Update();
};

}  // namespace TarnGame
