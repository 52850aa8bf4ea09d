/*
 * Gives small vector and node helpers their longer bodies: replacing one component of a vector
 * copy, and searching a node tree by name.
 */
#include "game/framework/ExtensionMethods.h"

namespace TarnGame {

glm::vec3 ExtensionMethods::ModifyAxis(glm::vec3 v, Axis axis, float value) {
    switch (axis) {
        case Axis::X: v.x = value; break;
        case Axis::Y: v.y = value; break;
        case Axis::Z: v.z = value; break;
    }
    return v;
}

engine::Node* ExtensionMethods::FindDeepChild(const engine::Node* node, std::string_view childName) {
    if (!node) return nullptr;
    if (engine::Node* direct = node->Find(childName)) return direct;
    // A whole child's subtree is searched before its next sibling, so a deep match under child 0
    // beats a shallower one under child 1, unless the direct lookup already found it.
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (engine::Node* found = FindDeepChild(node->GetChild(i), childName)) return found;
    return nullptr;
}

}  // namespace TarnGame
