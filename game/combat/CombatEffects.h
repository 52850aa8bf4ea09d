#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/framework/Direction.h"

namespace engine {
class Node;
}

namespace TarnGame::StrategyGameKit {

// The combat kit's calls into the effect and sound services. By default they go
// to the running ParticleManager and AudioManager (silent when there is none);
// a hook, when set, takes their place, so tests can watch what combat plays.
struct CombatEffects {
    using EffectPlayer = std::function<engine::Node*(std::int32_t effectId, glm::vec3 position, engine::Node* parent,
                                                     Direction direction, const glm::quat* rotation)>;
    using TonePlayer = std::function<void(const std::string& toneName)>;

    static inline EffectPlayer playEffect;
    static inline TonePlayer playTone;

    // The effect's node, or nothing when the kind has no effect.
    static engine::Node* PlayEffect(std::int32_t effectId, glm::vec3 position, engine::Node* parent,
                                    Direction direction);
    // As above, turned to a world rotation.
    static engine::Node* PlayEffect(std::int32_t effectId, const glm::quat& rotation, glm::vec3 position,
                                    engine::Node* parent, Direction direction);
    static void PlayTone(const std::string& toneName);
};

}  // namespace TarnGame::StrategyGameKit
