/*
 * Keeps one countdown per slot and plays an effect at a random point whenever one runs out. Init
 * sizes the list, so Update does nothing before it.
 */
#include "game/services/RandomParticleObject.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/services/ParticleManager.h"

namespace TarnGame {

void RandomParticleObject::Init() {
    // A negative amount counts as 0; cast directly, -1 would become a huge size.
    currentTimeArray.assign(static_cast<std::size_t>(std::max(amount, 0)), 0.0f);
    for (float& countdown : currentTimeArray) countdown = engine::Random::Range(minInterval, maxInterval);
}

void RandomParticleObject::Update() {
    const float delta = engine::Time::DeltaTime();
    for (float& countdown : currentTimeArray) {
        countdown -= delta;
        if (countdown > 0.0f) continue;
        // Overrun is discarded: a slot reaching -0.04 starts a full new interval and plays once in
        // that frame.
        countdown = engine::Random::Range(minInterval, maxInterval);
        const glm::vec3 local{engine::Random::Range(minPosition.x, maxPosition.x),
                              engine::Random::Range(minPosition.y, maxPosition.y), minPosition.z};
        engine::Node* owner = parent.Get();
        const glm::vec3 world = owner ? owner->TransformPoint(local) : local;
        if (ParticleManager* manager = ParticleManager::Instance())
            manager->PlayEffect(effectType, world, owner, Direction::Right);
    }
}

}  // namespace TarnGame
