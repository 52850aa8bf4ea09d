#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TarnGame {
class BaseContext;
class HUDText;
class Toast;
}  // namespace TarnGame

namespace app {

// The UI kit's living documentation (--scene UiGallery): a dialog of each layout,
// the five toast entrances over and over, floating texts over a world target and
// HUD texts over a gold panel, a label per language from that language's own table,
// and a live toast on the context stack. A tap on the target floats a hit there.
class UiGallery : public engine::ComponentT<UiGallery> {
public:
    UiGallery() = default;
    // A copy shows nothing of its own until it starts.
    UiGallery(const UiGallery& other) : engine::ComponentT<UiGallery>(other) {}

    void Start() override;
    void Update() override;

private:
    void ShowDialogs(engine::Node* gallery);
    void ShowToasts(engine::Node* gallery);
    void ShowLanguages(engine::Node* gallery);
    void ShowHudTexts(engine::Node* gallery);
    void ReplayToasts();
    void FloatHit();
    void NextLiveToast();

    std::vector<std::shared_ptr<TarnGame::BaseContext>> specimens_;
    std::vector<engine::Ref<TarnGame::Toast>> toasts_;
    std::vector<std::shared_ptr<TarnGame::BaseContext>> toastContexts_;
    engine::Ref<TarnGame::HUDText> hud_;
    engine::Ref<engine::Node> gold_;
    engine::Ref<engine::Node> target_;
    int hits_ = 0;
    int gained_ = 0;
    int liveToast_ = 0;
};

}  // namespace app
