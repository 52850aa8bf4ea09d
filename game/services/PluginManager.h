#pragma once
#include "engine/core/Component.h"

namespace TarnGame {

// One of the framework's global services, added by start-up: the one entry point to the advert and game-services SDKs.
// The live one is published as Instance while it exists.
class PluginManager : public engine::ComponentT<PluginManager> {
public:
    PluginManager() = default;
    PluginManager(const PluginManager& other) : engine::ComponentT<PluginManager>(other) {}
    ~PluginManager() override;

    static PluginManager* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline PluginManager* instance_ = nullptr;
};

}  // namespace TarnGame
