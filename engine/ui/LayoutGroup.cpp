/*
 * Lays a node's children out in a row or column. Arrange first gathers the children that take part
 * and their sizes into items_, then pins their anchors to the top-left corner, then runs
 * ArrangeAxis once for x and once for y. One of those passes is the main axis, where children
 * follow each other and share the spare room; on the other each child is placed by itself. Apart
 * from that, enabled groups sit in a shared list, where NoteSettingChanges compares their settings
 * with the last seen ones and bumps the layout epoch on a difference.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRead.h"

namespace engine {

// One list serves horizontal and vertical groups alike, as it belongs to their common base.
std::vector<LayoutGroup*>& LayoutGroup::Live() {
    static std::vector<LayoutGroup*> live;
    return live;
}

LayoutGroup::Settings LayoutGroup::Current() const {
    return {padding, spacing, childAlignment, {childControlWidth, childControlHeight},
            {childForceExpandWidth, childForceExpandHeight}};
}

void LayoutGroup::NoteSettingChanges() {
    for (LayoutGroup* group : Live()) {
        const Settings now = group->Current();
        if (now == group->seen_) continue;
        group->seen_ = now;
        LayoutEpoch::Bump(group->GetNode());
    }
}

void LayoutGroup::OnEnable() {
    Live().push_back(this);
    seen_ = Current();
    LayoutEpoch::Bump(GetNode());
}

void LayoutGroup::OnDisable() {
    std::erase(Live(), this);
    LayoutEpoch::Bump(GetNode());
}

// Rebuilds items_ in sibling order. A size comes from the child's graphic first, and an enabled
// LayoutElement then overrides each axis on which its preferred value is not negative.
void LayoutGroup::Collect() {
    items_.clear();
    const Node* node = GetNode();
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->GetChild(i);
        auto* rect = child->ActiveSelf() && !child->IsDestroying() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->IsActiveAndEnabled() && element->ignoreLayout) continue;
        // -1 stands for no answer; whatever is still negative at the end becomes 0, so a
        // controlled child without a graphic or wishes gets no size beyond its share of spare
        // room.
        glm::vec2 preferred(-1.0f);
        if (Graphic* graphic = child->GetComponent<Graphic>()) preferred = graphic->PreferredSize();
        glm::vec2 flexible(0.0f);
        if (element && element->IsActiveAndEnabled()) {
            if (element->preferredWidth >= 0.0f) preferred.x = element->preferredWidth;
            if (element->preferredHeight >= 0.0f) preferred.y = element->preferredHeight;
            flexible = glm::max(glm::vec2(element->flexibleWidth, element->flexibleHeight), glm::vec2(0.0f));
        }
        items_.push_back({rect, {std::max(preferred.x, 0.0f), std::max(preferred.y, 0.0f)}, {flexible.x, flexible.y}});
    }
}

void LayoutGroup::Arrange() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    Collect();
    const UiRect area = own->Rect();
    // Children are placed from the top-left corner of the group.
    for (Item& item : items_) {
        // The size must be read before the anchors move: a size delta is relative to the anchors'
        // span, and only with both anchors on one point does it equal the size. ArrangeAxis relies
        // on that when it reads SizeDelta as the child's current size.
        const glm::vec2 size = item.rect->Rect().Size();
        if (item.rect->AnchorMin() != glm::vec2(0, 1) || item.rect->AnchorMax() != glm::vec2(0, 1)) {
            item.rect->SetAnchorMin({0, 1});
            item.rect->SetAnchorMax({0, 1});
            item.rect->SetSizeDelta(size);
        }
    }
    ArrangeAxis(0, area);
    ArrangeAxis(1, area);
}

void LayoutGroup::ArrangeAxis(int axis, const UiRect& area) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float padStart = axis == 0 ? padding.left : padding.top;
    const float padEnd = axis == 0 ? padding.right : padding.bottom;
    const float inner = area.Size()[axis] - padStart - padEnd;
    // Measured from the start of the axis: left to right, top to bottom.
    const glm::vec2 fraction = AnchorFraction(childAlignment);
    // Anchor fractions count y upwards while this pass measures down from the top, so y is
    // flipped: an upper alignment gives 0, a lower one 1.
    const float align = axis == 0 ? fraction.x : 1.0f - fraction.y;
    const bool main = (axis == 1) == vertical_;

    auto place = [&](RectTransform* rect, float pos, float size) {
        glm::vec2 sizeDelta = rect->SizeDelta();
        if (sizeDelta[axis] != size) {
            sizeDelta[axis] = size;
            rect->SetSizeDelta(sizeDelta);
        }
        glm::vec2 anchored = rect->AnchoredPosition();
        // Turns the distance from the start edge into a pivot position. Downwards is negative y:
        // pos 10, size 40 and a pivot y of 0.5 give -(10 + 20) = -30.
        anchored[axis] = axis == 0 ? pos + size * rect->Pivot().x : -(pos + size * (1.0f - rect->Pivot().y));
        rect->SetAnchoredPosition(anchored);
    };
    auto sizesOf = [&](const Item& item, float& preferred, float& flexible) {
        preferred = control ? item.preferred[axis] : item.rect->SizeDelta()[axis];
        flexible = control ? item.flexible[axis] : 0.0f;
        // Expanding counts as a flexible share of at least 1, even for a child whose size is not
        // controlled: its slot grows and the child keeps its size within it.
        if (expand) flexible = std::max(flexible, 1.0f);
    };

    // Across the run each child has the whole inner length to itself. With inner 100, centred, a
    // controlled child preferring 60 and not flexible starts 20 past the padding; an uncontrolled
    // one of 40 with expand gets a space of 100 and lands 30 past it.
    if (!main) {
        for (const Item& item : items_) {
            float preferred, flexible;
            sizesOf(item, preferred, flexible);
            const float current = item.rect->SizeDelta()[axis];
            const float space = control ? (flexible > 0.0f ? inner : std::min(inner, preferred))
                                        : (flexible > 0.0f ? std::max(inner, current) : current);
            const float start = padStart + (inner - space) * align;
            if (control)
                place(item.rect, start, space);
            else
                place(item.rect, start + (space - current) * align, current);
        }
        return;
    }

    float totalPreferred = 0.0f, totalFlexible = 0.0f;
    for (const Item& item : items_) {
        float preferred, flexible;
        sizesOf(item, preferred, flexible);
        totalPreferred += preferred;
        totalFlexible += flexible;
    }
    // The check for an empty list matters because size() is unsigned, and 0 - 1 would wrap to a
    // huge count of gaps.
    if (!items_.empty()) totalPreferred += spacing * static_cast<float>(items_.size() - 1);
    const float surplus = inner - totalPreferred;
    float pos = padStart;
    // Alignment shifts the run only when nobody takes the spare room; otherwise the flexible slots
    // fill it.
    if (totalFlexible <= 0.0f && surplus > 0.0f) pos += surplus * align;
    // Inner 300 with three children preferring 60 and spacing 10 leaves 100 spare; flexible shares
    // of 1, 1 and 2 get 25 per unit, making slots of 85, 85 and 110. Without a surplus this is 0,
    // so slots stay at their preferred size and the run overflows past the end.
    const float perFlexible = surplus > 0.0f && totalFlexible > 0.0f ? surplus / totalFlexible : 0.0f;
    for (const Item& item : items_) {
        float preferred, flexible;
        sizesOf(item, preferred, flexible);
        const float slot = preferred + flexible * perFlexible;
        const float current = item.rect->SizeDelta()[axis];
        if (control)
            place(item.rect, pos, slot);
        else
            place(item.rect, pos + (slot - current) * align, current);
        pos += slot + spacing;
    }
}

void LayoutGroup::Read(const nlohmann::json& fields, TemplateReader& reader) {
    // A null padding counts as absent, and each side falls back to its present value.
    if (auto it = fields.find("padding"); it != fields.end() && !it->is_null()) {
        if (!it->is_object()) reader.Fail("field 'padding' must be an object {left, right, top, bottom}");
        padding.left = reader.Get<float>(*it, "left", padding.left);
        padding.right = reader.Get<float>(*it, "right", padding.right);
        padding.top = reader.Get<float>(*it, "top", padding.top);
        padding.bottom = reader.Get<float>(*it, "bottom", padding.bottom);
    }
    spacing = reader.Get<float>(fields, "spacing", spacing);
    childAlignment = ReadEnum(reader, fields, "childAlignment", kTextAnchorNames, childAlignment);
    childControlWidth = reader.Get<bool>(fields, "childControlWidth", childControlWidth);
    childControlHeight = reader.Get<bool>(fields, "childControlHeight", childControlHeight);
    childForceExpandWidth = reader.Get<bool>(fields, "childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = reader.Get<bool>(fields, "childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine
