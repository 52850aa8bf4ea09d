/*
 * Places UI nodes inside their parent's rectangle and keeps that placement in step with the node's
 * local x and y. Rect works out a size from the ancestors' and caches it against two epochs;
 * ApplyIn turns anchors, pivot and offset into a position and writes it to the node. Setters first
 * take in any outside move, store the value with a LayoutEpoch bump if it differs, then reapply,
 * down the subtree where the children's layout may shift too. Before Awake they leave the node
 * alone.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/LayoutEpoch.h"

namespace engine {

RectTransform* RectTransform::ParentRectTransform() const {
    const Node* node = GetNode();
    return node && node->Parent() ? node->Parent()->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->Rect() : UiRect{};
}

UiRect RectTransform::Rect() const {
    // Whatever can change a rectangle (a placement here or above, the tree) moves
    // one of the two counts.
    if (rectLayout_ != LayoutEpoch::Now() || rectHierarchy_ != Node::HierarchyEpoch()) {
        rect_ = RectIn(ParentRect());
        rectLayout_ = LayoutEpoch::Now();
        rectHierarchy_ = Node::HierarchyEpoch();
    }
    return rect_;
}

// With anchors 0 to 1 across a parent 400 wide and a sizeDelta of -20, the width is 380; a pivot
// of 0.25 then gives x from -95 to 285.
UiRect RectTransform::RectIn(const UiRect& parent) const {
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.Size() + sizeDelta_;
    return {-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
}

glm::vec2 RectTransform::PivotPositionInParent() const { return PivotPositionIn(ParentRect()); }

glm::vec2 RectTransform::PivotPositionIn(const UiRect& parent) const {
    const glm::vec2 anchorMin = parent.min + parent.Size() * anchorMin_;
    const glm::vec2 anchorMax = parent.min + parent.Size() * anchorMax_;
    return anchorMin + (anchorMax - anchorMin) * pivot_ + anchoredPosition_;
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    const UiRect r = Rect();
    const Node* node = GetNode();
    const glm::vec3 local[4] = {{r.min.x, r.min.y, 0}, {r.min.x, r.max.y, 0}, {r.max.x, r.max.y, 0}, {r.max.x, r.min.y, 0}};
    for (int i = 0; i < 4; ++i) corners[i] = node ? node->TransformPoint(local[i]) : local[i];
}

void RectTransform::AdoptNodeMove() const { AdoptNodeMove(ParentRectTransform() != nullptr); }

// A position that differs from written_ was set elsewhere, so the difference goes into
// anchoredPosition_: written at x 10 and found at 15, it grows by 5. Updating written_ keeps a
// second call from adding it again. Before the first write, or for a root, there is nothing to
// compare with.
void RectTransform::AdoptNodeMove(bool hasParent) const {
    const Node* node = GetNode();
    if (!node || !hasWritten_ || !hasParent) return;
    const glm::vec2 now(node->LocalPosition());
    if (now != written_) {
        anchoredPosition_ += now - written_;
        written_ = now;
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    AdoptNodeMove();
    return anchoredPosition_;
}

void RectTransform::Apply() {
    const RectTransform* parent = ParentRectTransform();
    if (parent) ApplyIn(parent, parent->Rect());
}

void RectTransform::ApplyIn(const RectTransform* parent, const UiRect& parentRect) {
    Node* node = GetNode();
    if (!node || !parent) return;
    // Must come before the target is worked out, or the write below would undo a move made on the
    // node.
    AdoptNodeMove(true);
    const glm::vec2 target = PivotPositionIn(parentRect);
    const glm::vec3 local = node->LocalPosition();
    if (local.x != target.x || local.y != target.y) node->SetLocalPosition({target.x, target.y, local.z});
    written_ = target;
    hasWritten_ = true;
}

// A child without a RectTransform ends the walk on its branch; the next one below it counts as a
// root.
void RectTransform::ApplyTree() {
    Apply();
    Node* node = GetNode();
    if (!node) return;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (auto* child = node->GetChild(i)->GetComponent<RectTransform>()) child->ApplyTree();
}

void RectTransform::Changed() {
    // Setters such as SetPivot bump the epoch before they store the value, so the stamp is cleared
    // as well, against a rectangle cached in between.
    rectLayout_ = 0;
    if (HasAwoken()) ApplyTree();
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    AdoptNodeMove();
    if (anchorMin_ != anchor) LayoutEpoch::Bump(GetNode());
    anchorMin_ = anchor;
    Changed();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    AdoptNodeMove();
    if (anchorMax_ != anchor) LayoutEpoch::Bump(GetNode());
    anchorMax_ = anchor;
    Changed();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    AdoptNodeMove();
    if (pivot_ != pivot) LayoutEpoch::Bump(GetNode());
    pivot_ = pivot;
    Changed();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Without this, Apply would add a pending outside move to the new position: a move of 5 would
    // turn a requested 20 into 25.
    AdoptNodeMove();
    if (anchoredPosition_ != position) LayoutEpoch::Bump(GetNode());
    anchoredPosition_ = position;
    if (HasAwoken()) Apply();  // children sit relative to the pivot: they do not move
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    AdoptNodeMove();
    if (sizeDelta_ != size) LayoutEpoch::Bump(GetNode());
    sizeDelta_ = size;
    Changed();
}

// Moves the min corner and holds the max corner still. With pivot 0.5, sizeDelta 100 and position
// 0 the offsets are -50 and 50; asking for -30 gives a change of 20, sizeDelta 80 and position 10,
// so the max offset stays 50.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
    if (change != glm::vec2(0.0f)) LayoutEpoch::Bump(GetNode());
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    if (change != glm::vec2(0.0f)) LayoutEpoch::Bump(GetNode());
    Changed();
}

// The anchors' share is taken off first: in a parent 400 wide with anchors 0.25 and 0.75, a size
// of 260 stores a delta of 60.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    AdoptNodeMove();
    const float parentSize = ParentRect().Size()[axis];
    const float delta = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    if (sizeDelta_[axis] != delta) LayoutEpoch::Bump(GetNode());
    sizeDelta_[axis] = delta;
    Changed();
}

void RectTransform::Awake() {
    LayoutEpoch::Bump(GetNode());
    Apply();
}

// A rectangle that comes or goes changes what the layout groups around it arrange.
void RectTransform::OnEnable() {
    LayoutEpoch::Bump(GetNode());
    if (HasAwoken()) Apply();
}

void RectTransform::OnDisable() { LayoutEpoch::Bump(GetNode()); }

void RectTransform::Read(const nlohmann::json& fields, TemplateReader& reader) {
    rectLayout_ = 0;
    anchorMin_ = reader.Vec2(fields, "anchorMin", anchorMin_);
    anchorMax_ = reader.Vec2(fields, "anchorMax", anchorMax_);
    pivot_ = reader.Vec2(fields, "pivot", pivot_);
    anchoredPosition_ = reader.Vec2(fields, "anchoredPosition", anchoredPosition_);
    sizeDelta_ = reader.Vec2(fields, "sizeDelta", sizeDelta_);
    // Solved against the fields just read; each setter holds the opposite corner still, so giving
    // both fixes both.
    if (fields.contains("offsetMin")) SetOffsetMin(reader.Vec2(fields, "offsetMin"));
    if (fields.contains("offsetMax")) SetOffsetMax(reader.Vec2(fields, "offsetMax"));
}

}  // namespace engine
