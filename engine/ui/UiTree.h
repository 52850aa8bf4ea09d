#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class DrawContext;
class Graphic;
class Node;

// Walks of a canvas's tree. Inactive nodes and canvases inside that draw on their
// own (overrideSorting) are left out; masks clip what lies below them.

// Brings every rectangle up to date, parents first, layout groups before their children.
void LayoutUiTree(Node* root);
// Draws the graphics in tree order: a parent, then its children in sibling order.
void DrawUiTree(Node* root, DrawContext& context);
// A node whose placement a raycast tested the point against, as it was placed then.
struct RaycastProbe {
    const Node* node;
    unsigned transformVersion;
};
// The top-most raycast target at a world point (the last one drawn there), or null.
// With `probes`, the nodes it tested the point against are added to them.
Graphic* RaycastUiTree(Node* root, glm::vec2 world, std::vector<RaycastProbe>* probes = nullptr);

}  // namespace engine
