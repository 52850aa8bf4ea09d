/*
 * Runs a pooled effect from play to return, and plays or stops whole trees of particle systems.
 * InitOnce caches the node's systems and the main one's duration. Play relies on that cache: it
 * places the node, starts the systems and schedules EndSequence, which stops them and gives the
 * node back.
 */
#include "game/services/ParticlePoolObject.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "game/framework/ResourceManager.h"

namespace TarnGame {

void PlayParticleTree(engine::Node* node) {
    if (!node) return;
    std::vector<engine::ParticleSystem*> systems;
    node->GetComponentsInChildren(systems);
    for (engine::ParticleSystem* system : systems) system->Play();
}

void StopParticleTree(engine::Node* node) {
    if (!node) return;
    std::vector<engine::ParticleSystem*> systems;
    node->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* system : systems) system->Stop();
}

void ParticlePoolObject::InitOnce() {
    PoolObject::InitOnce();
    FindSystems();
    // With no particle system the duration is 0, and the node goes back after the tail alone.
    duration = particle ? particle->Duration() : 0.0f;
}

void ParticlePoolObject::FindSystems() {
    std::vector<engine::ParticleSystem*> found;
    GetNode()->GetComponentsInChildren(found, true);
    systems_.assign(found.begin(), found.end());
    particle = found.empty() ? nullptr : found.front();
}

void ParticlePoolObject::RemapRefs(const engine::RefRemap& remap) {
    remap(particle);
    remap(systems_);
}

void ParticlePoolObject::Play(const glm::vec3& position, engine::Node* parent) {
    engine::Node* node = GetNode();
    node->SetParent(parent, true);
    node->SetLocalScale(glm::vec3(1.0f));
    node->SetPosition(position);
    for (const auto& system : systems_)
        if (system) system->Play();
    // A node played again before its end keeps a single end sequence.
    if (endSequence_ != 0) StopSequence(endSequence_);
    endSequence_ = StartSequence(EndSequence());
}

void ParticlePoolObject::Play(const glm::vec3& position, const glm::quat& rotation, engine::Node* parent,
                              bool defaultRotation) {
    GetNode()->SetActive(true);
    Play(position, parent);
    // Set after the other Play has changed the parent, so the world rotation is the one that was
    // asked for.
    if (!defaultRotation) GetNode()->SetRotation(rotation);
}

// With a duration of 2, the systems stop 2 seconds after Play and the node is returned at about
// 2.1.
engine::Sequence ParticlePoolObject::EndSequence() {
    co_await engine::WaitSeconds(duration);
    for (const auto& system : systems_)
        if (system) system->Stop();
    co_await engine::WaitSeconds(kTailSeconds);
    // Cleared before the node goes back, so its next Play does not try to stop a sequence that has
    // run its course.
    endSequence_ = 0;
    if (ResourceManager* manager = ResourceManager::TryInstance()) manager->ReturnObjectToPool(GetNode());
}

}  // namespace TarnGame
