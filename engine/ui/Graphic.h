#pragma once
#include <glm/glm.hpp>

#include "engine/anim/ColorTarget.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;
class DrawContext;
class RectTransform;

// Something a canvas draws over its node's rectangle. Its shown colour is color
// times the tint a selectable lays over it (pressed, disabled...), so game code and
// button states can both colour it without undoing each other. With raycastTarget
// it catches pointer events over its rectangle and hides what lies below.
class Graphic : public Component, public IColorTarget {
public:
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) override { color_ = color; }
    glm::vec4 GetColor() const override { return color_; }
    const glm::vec4& TintColor() const { return tint_; }
    void SetTintColor(const glm::vec4& tint) { tint_ = tint; }
    glm::vec4 ShownColor() const { return color_ * tint_; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value);

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this node.
    Canvas* GetCanvas() const;
    // Whether a point in the node's local space falls on this graphic.
    virtual bool HitsLocalPoint(glm::vec2 local) const;

    // The size it would like in a layout, or -1 on an axis without a wish.
    virtual glm::vec2 PreferredSize() { return glm::vec2(-1.0f); }
    // Emits its triangles (in its node's local space through toWorld).
    virtual void DrawGraphic(DrawContext& context, const glm::mat4& toWorld) = 0;

    // A graphic coming or going changes what the pointer is over.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // "color" and "raycastTarget".
    void ReadGraphic(const nlohmann::json& fields, TemplateReader& reader);

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
