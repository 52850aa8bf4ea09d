#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TarnGame {

class BaseContext;

// The component on the root of every view template. The context stack calls the
// four operations as its context is pushed, covered, uncovered and popped; the
// default entry gives the view its mask once, runs InitOnce once per node and
// brings the view in front of the other views.
class BaseView : public engine::Component {
public:
    virtual void OnEnter(BaseContext& context);
    virtual void OnExit(BaseContext& context);
    virtual void OnPause(BaseContext& context);
    virtual void OnResume(BaseContext& context);
    virtual void InitOnce() {}

    // Destroys the view's node (at the end of the frame; it is hidden at once, so
    // that nothing finds or draws it in the meantime).
    void DestroySelf();

    // Whether the keyboard's arrows and the pad walk this view's buttons; a view that
    // gives them other work says no.
    virtual bool WalkedByFocus() const { return true; }
    // The first of backButtons that is showing and can be clicked: what the back key
    // and the pad's B click on this view.
    engine::Node* BackButton() const;

    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: useMask, touchMaskToClose, maskColor, backButtons (paths under the view).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    bool useMask = false;
    bool touchMaskToClose = false;
    glm::vec4 maskColor{0.0f, 0.0f, 0.0f, 0.6f};
    std::vector<std::string> backButtons;
    engine::Ref<engine::Node> mask;
    bool alreadyInit = false;

protected:
    // The default entry steps, for views whose OnEnter replaces the base one.
    void EnterBase();
};

}  // namespace TarnGame
