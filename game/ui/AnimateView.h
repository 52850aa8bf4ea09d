#pragma once
#include "engine/anim/Animator.h"
#include "game/ui/BaseView.h"

namespace TarnGame {

// A view whose entrances and exits are its animator's: each stack operation only
// fires the trigger of the same name ("OnEnter", "OnExit", "OnPause", "OnResume").
// It skips the default entry steps (no mask, no InitOnce, no bringing to front).
class AnimateView : public BaseView {
public:
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: those of a view, and animator (path of the node with the Animator; its own by default).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    engine::Ref<engine::Animator> _animator;

private:
    void Fire(const char* trigger);
};

}  // namespace TarnGame
