#include "game/services/SMSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/framework/TarnGameData.h"
#include "game/services/EnterHomeSceneMode.h"

namespace TarnGame {
namespace {

const char* SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::HOMESCENE: return "HOMESCENE";
        case SceneType::FIGHTSCENE: return "FIGHTSCENE";
        case SceneType::STARTSCENE: return "STARTSCENE";
    }
    return "?";
}

const std::string* SceneNameOf(SceneType type) {
    const TarnGameData* data = TarnGameData::Instance();
    if (!data) return nullptr;
    for (const SceneTypeToName& entry : data->sceneTransitionConfig.sceneTypeToNameArray)
        if (entry.sceneType == type && !entry.sceneName.empty()) return &entry.sceneName;
    return nullptr;
}

}  // namespace

const char* EnterHomeSceneModeName(EnterHomeSceneMode mode) {
    switch (mode) {
        case EnterHomeSceneMode::none: return "none";
        case EnterHomeSceneMode::HomeView: return "HomeView";
        case EnterHomeSceneMode::ChooseModeView: return "ChooseModeView";
        case EnterHomeSceneMode::HomeView_Character: return "HomeView_Character";
        case EnterHomeSceneMode::HomeView_Map: return "HomeView_Map";
    }
    return "?";
}

SMSceneManager::~SMSceneManager() {
    if (instance_ == this) instance_ = nullptr;
}

void SMSceneManager::Awake() { instance_ = this; }

void SMSceneManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SMSceneManager::LoadScreen(SceneType targetScene) {
    const std::string* name = SceneNameOf(targetScene);
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!name || !engine) {
        engine::Log::Info(std::string("场景未添加到gamedata中： ") + SceneTypeName(targetScene));
        return;
    }
    engine->Scenes().LoadScene(*name);
    LastScene = CurrentScene;
    CurrentScene = targetScene;
}

}  // namespace TarnGame
