#pragma once
#include <cstdint>

namespace engine {

class Node;

// Counts the changes that can move a rectangle of the UI: a rect transform's
// placement, a node with one turning on or off, a text or sprite whose preferred
// size a layout group may read, a group's or an element's settings. Each change is
// also marked on the canvases at and above the node it happened at, and the tree's
// own changes (a node joining, leaving or moving, a component coming or going) on
// those around it: a canvas lays its tree out again only when its marks, its parent
// canvases' marks or the screen changed since its last layout, so a number floating
// over one unit does not lay out every other unit's bar. The count itself keeps the
// rectangles a rect transform caches.
class LayoutEpoch {
public:
    static std::uint64_t Now() { return epoch_; }
    static void Bump(const Node* node);
    // Has the canvases hear of the tree's changes (once; a canvas asks for it).
    static void WatchTree();

private:
    static inline std::uint64_t epoch_ = 1;
};

}  // namespace engine
