#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/framework/SceneTransitionConfig.h"
#include "game/services/SceneType.h"

namespace engine {
class SceneTransition;
class Texture;
}  // namespace engine

namespace TarnGame {

// One of the framework's global services, added by start-up: switches scenes through
// transition effects. The live one is published as Instance while it exists.
//
// The scene table (TarnGameData.sceneTransitionConfig) names each scene kind's scene,
// each effect's template, and the effect that enters each scene kind. One change runs
// at a time: a request while an effect is still on screen, or while a scene is about to
// be replaced, is refused with a line in the log, so two requests in one frame never
// give two scenes.
class SMSceneManager : public engine::ComponentT<SMSceneManager> {
public:
    SMSceneManager() = default;
    SMSceneManager(const SMSceneManager& other) : engine::ComponentT<SMSceneManager>(other) {}
    ~SMSceneManager() override;

    static SMSceneManager* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Switches to the scene the table names for `targetScene` through the effect the
    // table gives it.
    void LoadScreen(SceneType targetScene);
    // Starts the effect made from `transitionPrefab`, which loads `screenId`. False when
    // no effect started.
    bool LoadScreen(const std::string& screenId, const std::string& transitionPrefab);
    // Plays the second half of the TILES effect over the scene now shown: the tiles,
    // a screen width / 8 on a side, open one by one. With a texture, the tiles carry
    // it (each its own piece), so the picture breaks up over the scene. False when no
    // effect started.
    bool LoadTilesTransition(const std::shared_ptr<engine::Texture>& texture = nullptr);
    // Whether a change is under way (an effect on screen or a scene about to be replaced).
    static bool Changing();

    SceneType CurrentScene = SceneType::HOMESCENE;
    SceneType LastScene = SceneType::HOMESCENE;

    std::map<SceneType, std::string> sceneTypeToNameDic;
    std::map<SceneTransitionType, SceneTransition> transitionDic;
    std::map<SceneType, SceneTransitionType> sceneToTransitionDic;

private:
    // Fills the three tables from the game data, in array order; the first of a repeated
    // key is kept.
    void ReadTables();
    // The effect made from the template at `prefabPath`, or null with the error logged.
    static engine::SceneTransition* MakeEffect(const std::string& prefabPath);

    bool tablesRead_ = false;
    static inline SMSceneManager* instance_ = nullptr;
};

const char* SceneTypeName(SceneType type);
const char* SceneTransitionTypeName(SceneTransitionType type);

}  // namespace TarnGame
