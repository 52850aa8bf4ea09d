#include "engine/ui/LayoutEpoch.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void MarkCanvasesAbove(const Node* node) {
    for (; node; node = node->Parent())
        if (Canvas* canvas = node->GetComponent<Canvas>()) canvas->NoteLayoutChange();
}

// Every canvas below `node` (its own included) looks its parent canvas, its raycaster
// and its parent's rectangle up again, and lays out again.
void ForgetCanvasLookupsBelow(const Node* node) {
    for (const auto& component : node->Components())
        if (Canvas* canvas = ComponentCast<Canvas>(component.get())) canvas->ForgetLookups();
    for (std::size_t i = 0; i < node->ChildCount(); ++i) ForgetCanvasLookupsBelow(node->GetChild(i));
}

// What a canvas looks up the tree for.
bool IsLookedUp(const Component* component) {
    return ComponentCast<const Canvas>(component) || ComponentCast<const GraphicRaycaster>(component) ||
           ComponentCast<const RectTransform>(component);
}

// A tree being built (a template's copy, not yet in a scene) is caught up with
// when it is attached.
void OnTreeChange(Node* at, Node* moved, const Component* component) {
    if (moved && moved->GetScene()) ForgetCanvasLookupsBelow(moved);
    if (!at || !at->GetScene()) return;
    MarkCanvasesAbove(at);
    if (component && IsLookedUp(component)) ForgetCanvasLookupsBelow(at);
}

}  // namespace

void LayoutEpoch::Bump(const Node* node) {
    ++epoch_;
    MarkCanvasesAbove(node);
}

void LayoutEpoch::WatchTree() { Node::ObserveTree(&OnTreeChange); }

}  // namespace engine
