#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A UI node's rectangle, laid out inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0, 0 its bottom-left, 1, 1
// its top-right); where they differ the rectangle stretches with the parent. The
// pivot is a fraction of this rectangle: the point that sits on the node's local
// position. anchoredPosition is the pivot's offset from the anchors' reference
// point, sizeDelta how much larger the rectangle is than the space between the
// anchors; offsetMin and offsetMax are the same placement given as the distances
// of the corners from the anchors.
//
// The rectangle drives the node's local x and y. Moving the node some other way
// (a tween, SetLocalPosition) moves anchoredPosition with it, so both stay one
// placement. A rect transform whose parent has none is a root: it keeps its
// node's position and only gives its children a rectangle.
class RectTransform : public ComponentT<RectTransform> {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Sets the size along one axis (0 x, 1 y) as if the anchors did not stretch.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the node's own local space, around the pivot.
    UiRect Rect() const;
    // The same inside a given parent rectangle (a walk down the tree that already has it).
    UiRect RectIn(const UiRect& parent) const;
    // The parent's rectangle in the parent's local space (empty for a root).
    UiRect ParentRect() const;
    RectTransform* ParentRectTransform() const;
    // The corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;
    // The point of the parent's local space where the pivot belongs.
    glm::vec2 PivotPositionInParent() const;

    // Brings the node's position in line with the rectangle (after adopting any
    // move made to the node since the last time), then does the same for the
    // rect transforms below it.
    void ApplyTree();
    void Apply();
    // Apply for a caller walking down the tree, which knows the parent's rect
    // transform (null for a root) and its rectangle.
    void ApplyIn(const RectTransform* parent, const UiRect& parentRect);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax
    // (offsets are applied after the other fields).
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    void AdoptNodeMove() const;
    void AdoptNodeMove(bool hasParent) const;
    glm::vec2 PivotPositionIn(const UiRect& parent) const;
    void Changed();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    // The local position last written to the node; a different one was made elsewhere.
    mutable glm::vec2 written_{0.0f};
    mutable bool hasWritten_ = false;
    // The rectangle as of the last layout change and version of the tree: graphics
    // ask for it every frame, and working it out walks up to the root.
    mutable UiRect rect_;
    mutable std::uint64_t rectLayout_ = 0;
    mutable std::uint64_t rectHierarchy_ = 0;
};

}  // namespace engine
