#include "game/services/SMSceneManager.h"

namespace TarnGame {

SMSceneManager::~SMSceneManager() {
    if (instance_ == this) instance_ = nullptr;
}

void SMSceneManager::Awake() { instance_ = this; }

void SMSceneManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace TarnGame
