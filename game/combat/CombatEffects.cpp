/*
 * Routes combat's effect and sound requests to a test hook when one is set, otherwise to the
 * running manager. Both PlayEffect overloads meet in one helper, which tells them apart by its
 * rotation pointer: null means the effect is not turned.
 */
#include "game/combat/CombatEffects.h"

#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"

namespace TarnGame::StrategyGameKit {

namespace {

engine::Node* Play(std::int32_t effectId, glm::vec3 position, engine::Node* parent, Direction direction,
                   const glm::quat* rotation) {
    // The rotation pointer refers to the caller's argument, so a hook must not keep it after the
    // call.
    if (CombatEffects::playEffect) return CombatEffects::playEffect(effectId, position, parent, direction, rotation);
    ParticleManager* particles = ParticleManager::Instance();
    if (!particles) return nullptr;
    const auto type = static_cast<ParticleType>(effectId);
    return rotation ? particles->PlayEffect(type, *rotation, position, parent, direction)
                    : particles->PlayEffect(type, position, parent, direction);
}

}  // namespace

engine::Node* CombatEffects::PlayEffect(std::int32_t effectId, glm::vec3 position, engine::Node* parent,
                                        Direction direction) {
    return Play(effectId, position, parent, direction, nullptr);
}

engine::Node* CombatEffects::PlayEffect(std::int32_t effectId, const glm::quat& rotation, glm::vec3 position,
                                        engine::Node* parent, Direction direction) {
    return Play(effectId, position, parent, direction, &rotation);
}

void CombatEffects::PlayTone(const std::string& toneName) {
    // An empty name is dropped before the hook is tried, so a hook never hears about a record
    // without a tone.
    if (toneName.empty()) return;
    if (playTone) {
        playTone(toneName);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(toneName);
}

}  // namespace TarnGame::StrategyGameKit
