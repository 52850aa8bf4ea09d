#include "game/services/PluginManager.h"

namespace TarnGame {

PluginManager::~PluginManager() {
    if (instance_ == this) instance_ = nullptr;
}

void PluginManager::Awake() { instance_ = this; }

void PluginManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace TarnGame
