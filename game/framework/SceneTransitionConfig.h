/*
 * Plain tables linked by enum values: a scene leads to a transition type, and that type leads to
 * the path of its template, so finding a scene's effect takes two lookups.
 */
#pragma once
#include <string>
#include <vector>

#include "game/services/SceneType.h"

namespace TarnGame {

struct SceneTypeToName {
    SceneType sceneType = SceneType::HOMESCENE;
    std::string sceneName;
};

struct SceneTransition {
    SceneTransitionType transitionType = SceneTransitionType::TILES;
    std::string prefabPath;
};

struct SceneTypeToSceneTransition {
    SceneType sceneType = SceneType::HOMESCENE;
    SceneTransitionType transition = SceneTransitionType::TILES;
};

// Scene names, transition effect templates, and which effect enters which scene.
struct SceneTransitionConfig {
    // Vectors allow gaps and duplicates; nothing here holds a scene to one entry.
    std::vector<SceneTypeToName> sceneTypeToNameArray;
    std::vector<SceneTransition> transitionArray;
    std::vector<SceneTypeToSceneTransition> sceneToTransitionArray;
};

}  // namespace TarnGame
