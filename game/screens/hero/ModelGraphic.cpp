/*
 * Draws a model's renderers as one graphic: Adopt disables them, and DrawGraphic then gathers the
 * disabled ones, sorts them by key and draws them in that order. The disabled state is thus the
 * mark that a renderer belongs to this graphic.
 */
#include "game/screens/hero/ModelGraphic.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace TarnGame {

void ModelGraphic::Adopt() {
    SetRaycastTarget(false);
    std::vector<engine::Renderer*> renderers;
    GetNode()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers)
        if (!dynamic_cast<engine::Canvas*>(renderer)) renderer->SetEnabled(false);
}

void ModelGraphic::DrawGraphic(engine::DrawContext& context, const glm::mat4&) {
    // Gathered every frame: a skeleton may switch a part on or off between frames.
    renderers_.clear();
    GetNode()->GetComponentsInChildren(renderers_);
    // An enabled renderer is dropped because the cameras' pass draws it already; keeping it would
    // show it twice.
    std::erase_if(renderers_, [](engine::Renderer* renderer) {
        return renderer->Enabled() || dynamic_cast<engine::Canvas*>(renderer);
    });
    std::sort(renderers_.begin(), renderers_.end(),
              [](const engine::Renderer* a, const engine::Renderer* b) { return a->Key() < b->Key(); });
    for (engine::Renderer* renderer : renderers_) renderer->Draw(context);
}

}  // namespace TarnGame
