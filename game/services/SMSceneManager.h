#pragma once
#include "engine/core/Component.h"
#include "game/services/SceneType.h"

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

    // Switches to the scene the scene table names for `targetScene`. A kind the table
    // does not name is logged and nothing happens. The transition effects are not
    // built yet, so every switch is a cut: the scene is replaced at the end of the frame.
    void LoadScreen(SceneType targetScene);

    SceneType CurrentScene = SceneType::HOMESCENE;
    SceneType LastScene = SceneType::HOMESCENE;

private:
    static inline SMSceneManager* instance_ = nullptr;
};

}  // namespace TarnGame
