/*
 * Walks a node's direct children by ascending index, which relies on Destroy being deferred.
 */
#include "game/framework/TransformExtension.h"

#include "engine/core/Node.h"

namespace TarnGame {

void TransformExtension::DestroyChildren(engine::Node* node) {
    if (!node) return;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) engine::Node::Destroy(node->GetChild(i));
}

}  // namespace TarnGame
