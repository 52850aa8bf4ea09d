#include "game/services/AudioManager.h"

namespace TarnGame {

AudioManager::~AudioManager() {
    if (instance_ == this) instance_ = nullptr;
}

void AudioManager::Awake() { instance_ = this; }

void AudioManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace TarnGame
