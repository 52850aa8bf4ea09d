#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {
class Renderer;
}

namespace TarnGame {

// Shows a model made for the field (skeletons, sprites) inside a screen: the model's
// renderers are taken out of the cameras' pass and drawn here instead, in their
// sorting order, at the model's place in the screen's tree, so the screen's own
// panels lie under it and a screen opened over it covers it.
class ModelGraphic : public engine::ComponentT<ModelGraphic, engine::Graphic> {
public:
    // Takes the renderers under this node (canvases aside) out of the cameras' pass.
    void Adopt();
    void DrawGraphic(engine::DrawContext& context, const glm::mat4& toWorld) override;
    bool HitsLocalPoint(glm::vec2) const override { return false; }

private:
    std::vector<engine::Renderer*> renderers_;
};

}  // namespace TarnGame
