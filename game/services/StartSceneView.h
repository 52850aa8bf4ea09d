#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/LoadEvenetType.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace TarnGame {

// The game's first screen: the logo of the player's language and a bar that fills
// while the framework it creates starts up. Once start-up succeeds the bar is full,
// the "click to start" prompt shows and a click anywhere goes on to the home scene;
// before then a click does nothing.
class StartSceneView : public engine::ComponentT<StartSceneView> {
public:
    static constexpr const char* kFrameworkPath = "Prefab/Framework";
    static constexpr std::int32_t kPromptKey = 1036;

    engine::Ref<engine::Button> startSceneViewBtn;
    engine::Ref<engine::Node> logo_CHN;
    engine::Ref<engine::Node> logo_US;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Text> text;
    bool loadOver = false;

    void Start() override;
    void Update() override;

private:
    void FindParts();
    void ShowLogoOfLanguage();
    void OnLoad(LoadEvenetType result);
    void OnStartClicked();
};

}  // namespace TarnGame
