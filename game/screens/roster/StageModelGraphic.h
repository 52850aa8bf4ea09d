#pragma once
#include "engine/ui/Graphic.h"

namespace TarnGame {

// Draws the mesh of its node's renderer (a skeleton's pose) as part of a screen, in
// the screen's order, so a unit can stand on a dialog's stage in front of its panel.
// The renderer itself is switched off: the world's camera would draw it elsewhere.
class StageModelGraphic : public engine::ComponentT<StageModelGraphic, engine::Graphic> {
public:
    void Awake() override;
    void DrawGraphic(engine::DrawContext& context, const glm::mat4& toWorld) override;
    bool HitsLocalPoint(glm::vec2) const override { return false; }
    // Fields: color.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
};

}  // namespace TarnGame
