#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

// Places the active children of its node (those with a rect transform and no
// ignoreLayout) in a row or a column, in sibling order, from the top-left inside
// the padding. With controlChildSize on an axis it sets the children's sizes on it
// (their preferred size, plus a share of the spare room when forceExpand or a
// flexible size asks for it); without, children keep their size. childAlignment
// places the whole run in the spare room, and each child in its slot.
// The UI module lays out before pointer events and before drawing, each canvas
// only when something that places a rectangle changed (LayoutEpoch).
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Sets the children's rectangles now.
    void Arrange();
    // The settings above are open fields: a change to any live group's since the
    // last look counts as a layout change (LayoutEpoch).
    static void NoteSettingChanges();
    void OnEnable() override;
    void OnDisable() override;

    // Fields: padding {left, right, top, bottom}, spacing, childAlignment,
    // childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Item {
        RectTransform* rect;
        float preferred[2];
        float flexible[2];
    };
    void Collect();
    void ArrangeAxis(int axis, const UiRect& area);

    struct Settings {
        Padding padding;
        float spacing = 0.0f;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool control[2] = {false, false};
        bool expand[2] = {false, false};
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    static std::vector<LayoutGroup*>& Live();

    bool vertical_;
    std::vector<Item> items_;  // reused between frames
    Settings seen_;
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, LayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentT(false) {}
};

class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, LayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentT(true) {}
};

}  // namespace engine
