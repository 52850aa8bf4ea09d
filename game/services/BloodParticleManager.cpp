/*
 * Finds the particle system through its own component lookup on waking, and loads the flag telling
 * head from body, which keeps its value when the field is absent.
 */
#include "game/services/BloodParticleManager.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"

namespace TarnGame {

void BloodParticleManager::Awake() { particle = GetComponent<engine::ParticleSystem>(); }

void BloodParticleManager::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    isHead = reader.Get<bool>(fields, "isHead", isHead);
}

void BloodParticleManager::RemapRefs(const engine::RefRemap& remap) { remap(particle); }

}  // namespace TarnGame
