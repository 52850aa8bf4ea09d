#pragma once
#include "engine/core/Component.h"

namespace TarnGame {

// One of the framework's global services, added by start-up: switches scenes through transition effects.
// The live one is published as Instance while it exists.
class SMSceneManager : public engine::ComponentT<SMSceneManager> {
public:
    SMSceneManager() = default;
    SMSceneManager(const SMSceneManager& other) : engine::ComponentT<SMSceneManager>(other) {}
    ~SMSceneManager() override;

    static SMSceneManager* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline SMSceneManager* instance_ = nullptr;
};

}  // namespace TarnGame
