#pragma once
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
// The top-most raycast target at a world point (the last one drawn there), or null.
Graphic* RaycastUiTree(Node* root, glm::vec2 world);

}  // namespace engine
