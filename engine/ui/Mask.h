#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips everything below its node to its node's rectangle, in drawing and in
// pointer events (the screen-aligned bounds of the rectangle when it is rotated).
// showMaskGraphic false hides the graphic on the mask's own node, which then only
// shapes the clip.
class Mask : public ComponentT<Mask> {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }
    // Fields: showMaskGraphic.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
    // A clip coming or going changes what the pointer is over.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

// The same rectangular clip, for a node that has no graphic of its own.
class RectMask2D : public ComponentT<RectMask2D, Mask> {};

}  // namespace engine
