#pragma once
#include "engine/core/Component.h"

namespace engine {

// What a node asks of the layout group above it. Negative values ask nothing: the
// preferred size then comes from the node's graphic (a sprite's or a text's size).
class LayoutElement : public ComponentT<LayoutElement> {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    // Fields: ignoreLayout, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
};

}  // namespace engine
