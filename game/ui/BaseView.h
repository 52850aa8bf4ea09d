#pragma once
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

    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: useMask, touchMaskToClose, maskColor.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    bool useMask = false;
    bool touchMaskToClose = false;
    glm::vec4 maskColor{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Ref<engine::Node> mask;
    bool alreadyInit = false;

protected:
    // The default entry steps, for views whose OnEnter replaces the base one.
    void EnterBase();
};

}  // namespace TarnGame
