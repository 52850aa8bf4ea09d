/*
 * Builds the home scene from templates and opens its first screen. Awake publishes the instance,
 * Start places the nodes and prepares the UI managers before pushing the main menu, and the music
 * follows enabling and disabling.
 */
#include "game/services/HomeSceneManager.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "game/framework/ResourceManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UIManager.h"

namespace TarnGame {
namespace {

engine::Node* Place(const char* path, glm::vec3 localPosition) {
    engine::Node* node = engine::Instantiate(path);
    // Throwing here ends Start at the missing template, so no menu is pushed over a half-built
    // scene.
    if (!node) throw engine::ContentError("home scene: no template \"" + std::string(path) + "\"");
    node->SetLocalPosition(localPosition);
    node->SetLocalScale(glm::vec3(1.0f));
    return node;
}

}  // namespace

HomeSceneManager::~HomeSceneManager() {
    // Another manager may have registered itself since, and its pointer must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
}

void HomeSceneManager::Awake() { instance = this; }

void HomeSceneManager::Start() {
    engine::Node* background = Place(kBackground, glm::vec3(0.0f));
    if (auto* canvas = background->GetComponent<engine::Canvas>()) {
        canvas->SetRenderMode(engine::Canvas::Mode::ScreenSpaceCamera);
        canvas->SetWorldCamera(engine::Camera::Main());
    }
    Place(kPlayerScroll, glm::vec3(0.0f, -1.0f, 0.0f));
    ContextManager::Instance().Init();
    UIManager::Instance().Init();
    if (ResourceManager* pools = ResourceManager::TryInstance()) pools->ClearPool();
    // Pushed last, once both UI managers have been initialised and the pools, if there is a
    // resource manager, have been cleared.
    ContextManager::Instance().Push<HomeSceneMainMenuContext>();
}

void HomeSceneManager::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(kMusic);
}

void HomeSceneManager::OnDisable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
}

}  // namespace TarnGame
