/*
 * Looks up a node's colour or fill component by interface, giving null for a null node.
 */
#include "engine/anim/ColorTarget.h"

#include "engine/core/Node.h"

namespace engine {

IColorTarget* FindColorTarget(const Node* node) { return node ? node->GetComponent<IColorTarget>() : nullptr; }
IFillTarget* FindFillTarget(const Node* node) { return node ? node->GetComponent<IFillTarget>() : nullptr; }

}  // namespace engine
