#include "game/services/ParticleManager.h"

namespace TarnGame {

ParticleManager::~ParticleManager() {
    if (instance_ == this) instance_ = nullptr;
}

void ParticleManager::Awake() { instance_ = this; }

void ParticleManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace TarnGame
