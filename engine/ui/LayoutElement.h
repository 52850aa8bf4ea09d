#pragma once
#include <vector>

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

    // The wishes above are open fields: a change to any live element's since the
    // last look counts as a layout change (LayoutEpoch).
    static void NoteSettingChanges();
    void OnEnable() override;
    void OnDisable() override;
    // Fields: ignoreLayout, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    struct Wishes {
        bool ignoreLayout = false;
        float preferred[2] = {-1.0f, -1.0f};
        float flexible[2] = {-1.0f, -1.0f};
        bool operator==(const Wishes&) const = default;
    };
    Wishes Current() const;
    static std::vector<LayoutElement*>& Live();
    Wishes seen_;
};

}  // namespace engine
