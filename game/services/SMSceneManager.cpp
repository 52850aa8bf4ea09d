/*
 * Turns a requested scene kind into a running transition effect. Three tables, filled from the
 * game data by Start or by an earlier request, give the scene's name, its effect kind and that
 * effect's template path. The request by scene kind looks these up, is refused while a change is
 * under way, and passes name and path to the request by screen name, which makes the effect
 * through MakeEffect and begins it. LoadTilesTransition shares the tables and MakeEffect but plays
 * just the incoming half over the scene already shown.
 */
#include "game/services/SMSceneManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneTransition.h"
#include "game/framework/TarnGameData.h"
#include "game/services/EnterHomeSceneMode.h"

namespace TarnGame {

// The switch has no default, so a value outside the enumerators, such as a number cast from data,
// falls through to "?" and can still be put in a log line.
const char* SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::HOMESCENE: return "HOMESCENE";
        case SceneType::FIGHTSCENE: return "FIGHTSCENE";
        case SceneType::STARTSCENE: return "STARTSCENE";
    }
    return "?";
}

const char* SceneTransitionTypeName(SceneTransitionType type) {
    switch (type) {
        case SceneTransitionType::TILES: return "TILES";
        case SceneTransitionType::PIXEL: return "PIXEL";
        case SceneTransitionType::DOOR: return "DOOR";
        case SceneTransitionType::FADE: return "FADE";
        case SceneTransitionType::Cross: return "Cross";
    }
    return "?";
}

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

// Clears the pointer only if it is this object's own: when another manager has woken since and
// published itself, that one stays reachable.
SMSceneManager::~SMSceneManager() {
    if (instance_ == this) instance_ = nullptr;
}

// The last manager to wake is the one published.
void SMSceneManager::Awake() { instance_ = this; }

// A request may come before the first frame (a click on the frame start-up reports):
// the tables are read once, by whichever comes first.
void SMSceneManager::Start() {
    if (!tablesRead_) ReadTables();
}

void SMSceneManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SMSceneManager::ReadTables() {
    // Set before the data is looked for, so a missing TarnGameData also counts as read: the tables
    // stay empty and LoadScreen by kind ends at its "not in gamedata" line.
    tablesRead_ = true;
    const TarnGameData* data = TarnGameData::Instance();
    if (!data) return;
    const SceneTransitionConfig& config = data->sceneTransitionConfig;
    // emplace leaves an existing key alone and returns false in second. With two entries for
    // FIGHTSCENE, the first name stays and the second entry is just logged; the two loops below
    // work the same way.
    for (const SceneTypeToName& entry : config.sceneTypeToNameArray)
        if (!sceneTypeToNameDic.emplace(entry.sceneType, entry.sceneName).second)
            engine::Log::Error(std::string("scene already exist: ") + SceneTypeName(entry.sceneType));
    for (const SceneTransition& entry : config.transitionArray)
        if (!transitionDic.emplace(entry.transitionType, entry).second)
            engine::Log::Error(std::string("scene transition type already exist: ") + SceneTransitionTypeName(entry.transitionType));
    for (const SceneTypeToSceneTransition& entry : config.sceneToTransitionArray)
        if (!sceneToTransitionDic.emplace(entry.sceneType, entry.transition).second)
            engine::Log::Error(std::string("scene type already exist: ") + SceneTypeName(entry.sceneType));
}

// Either sign is enough: an effect may still be on screen with no load pending, and a load may be
// pending with no effect. Without a current engine only the effects count.
bool SMSceneManager::Changing() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine::SceneTransition::AnyRunning() || (engine && engine->Scenes().HasPendingLoad());
}

void SMSceneManager::LoadScreen(SceneType targetScene) {
    if (!tablesRead_) ReadTables();
    const auto name = sceneTypeToNameDic.find(targetScene);
    const auto kind = sceneToTransitionDic.find(targetScene);
    // A scene kind needs both a non-empty name and an effect kind. The lookup then goes on by the
    // effect: FIGHTSCENE might give FADE, and FADE's entry in transitionDic gives the template
    // path.
    if (name == sceneTypeToNameDic.end() || name->second.empty() || kind == sceneToTransitionDic.end()) {
        engine::Log::Info(std::string("场景未添加到gamedata中： ") + SceneTypeName(targetScene));
        return;
    }
    const auto transition = transitionDic.find(kind->second);
    if (transition == transitionDic.end()) {
        engine::Log::Info(std::string("场景切换未添加到gamedata中： ") + SceneTransitionTypeName(kind->second));
        return;
    }
    // Asked before any effect is made, so a refused request leaves no node behind and CurrentScene
    // as it was.
    if (Changing()) {
        engine::Log::Warning("a scene change is already under way: " + std::string(SceneTypeName(targetScene)) + " is not loaded");
        return;
    }
    // An empty template path starts nothing, yet the request still counts as made.
    if (!LoadScreen(name->second, transition->second.prefabPath) && !transition->second.prefabPath.empty()) return;
    // The old value is saved before it is overwritten: going from HOMESCENE to FIGHTSCENE leaves
    // LastScene at HOMESCENE. Both are set as soon as the effect has begun, without waiting here
    // for the scene to arrive.
    LastScene = CurrentScene;
    CurrentScene = targetScene;
}

// Neither asks Changing() nor touches CurrentScene and LastScene; the overload by scene kind does
// both around this call.
bool SMSceneManager::LoadScreen(const std::string& screenId, const std::string& transitionPrefab) {
    if (transitionPrefab.empty()) {
        engine::Log::Error("given transition prefab must not be null or empty.");
        return false;
    }
    engine::SceneTransition* effect = MakeEffect(transitionPrefab);
    if (!effect) return false;
    effect->Begin(screenId);
    return true;
}

engine::SceneTransition* SMSceneManager::MakeEffect(const std::string& prefabPath) {
    auto prefab = engine::Resources::Get().Load<engine::NodeTemplate>(prefabPath);
    if (!prefab) {
        engine::Log::Error("no transition prefab found at path " + prefabPath);
        return nullptr;
    }
    engine::Node* node = engine::Instantiate(*prefab);
    // The effect may sit on a child of the template's root, so the whole made tree is searched.
    engine::SceneTransition* effect = node ? node->GetComponentInChildren<engine::SceneTransition>() : nullptr;
    if (!effect) {
        // A tree without an effect has nothing to run it, so it is destroyed here; effect is null
        // and that is what the caller gets.
        if (node) engine::Node::Destroy(node);
        engine::Log::Error("no transition found at prefab " + prefabPath);
    }
    return effect;
}

namespace {

// Gives each tile its own piece of `texture`: the part under the tile's anchors.
void CutOver(const engine::SceneTransition& effect, const std::shared_ptr<engine::Texture>& texture) {
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    for (const engine::Ref<engine::Graphic>& cover : effect.Covers()) {
        auto* image = dynamic_cast<engine::Image*>(cover.Get());
        const engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
        if (!rect) continue;
        const glm::vec2 lo = rect->AnchorMin(), hi = rect->AnchorMax();
        // Anchors are fractions of the parent, so they scale straight to pixels: on a texture 1024
        // wide, anchors 0.125 and 0.25 give 128 and 256. Neighbours that share an anchor round it
        // to the same pixel, so their pieces meet without gap or overlap.
        const int x0 = static_cast<int>(std::lround(lo.x * width)), x1 = static_cast<int>(std::lround(hi.x * width));
        // Anchors count upwards while the rectangle's rows count from the top, so the upper anchor
        // gives the top edge. At height 720, anchors 0.75 to 1 give rows 0 to 180.
        const int top = static_cast<int>(std::lround((1.0f - hi.y) * height));
        const int bottom = static_cast<int>(std::lround((1.0f - lo.y) * height));
        // A piece that rounds to no pixels would be an empty sprite; such a tile keeps the picture
        // it had.
        if (x1 <= x0 || bottom <= top) continue;
        image->SetSprite(std::make_shared<engine::Sprite>(texture, engine::RectInt{x0, top, x1 - x0, bottom - top}));
        // White shows the texture's own colours untinted, and the tile's alpha is kept.
        image->SetColor({1.0f, 1.0f, 1.0f, image->Color().a});
    }
}

}  // namespace

bool SMSceneManager::LoadTilesTransition(const std::shared_ptr<engine::Texture>& texture) {
    if (!tablesRead_) ReadTables();
    const auto tiles = transitionDic.find(SceneTransitionType::TILES);
    if (tiles == transitionDic.end()) {
        engine::Log::Error("given transition type not in dictionary");
        return false;
    }
    if (tiles->second.prefabPath.empty()) {
        engine::Log::Error("given transition prefab must not be null or empty.");
        return false;
    }
    engine::SceneTransition* effect = MakeEffect(tiles->second.prefabPath);
    if (!effect) return false;
    // The pieces are set before the effect starts, so the tiles carry them from the beginning.
    // Without a texture they keep the template's look.
    if (texture) CutOver(*effect, texture);
    effect->BeginIncoming();
    return true;
}

}  // namespace TarnGame
