#pragma once
#include "engine/core/Hooks.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Delivery of pointer events to the components of a node.
namespace ui_events {

// Whether an enabled component of the node takes events of kind H.
template <class H>
bool CanHandle(const Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    for (const auto& c : node->Components())
        if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The node, from `node` upwards, that takes events of kind H; null when none does.
template <class H>
Node* HandlerOf(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        if (CanHandle<H>(n)) return n;
    return nullptr;
}

// Calls `call(handler)` on every enabled component of the node taking H. Handlers
// may change the node's components, so the list is walked by index; a handler that
// throws is logged and the others still run. True when one was called.
template <class H, class Call>
bool Execute(Node* node, Call&& call) {
    if (!node || !node->ActiveInHierarchy()) return false;
    Ref<Node> alive(node);
    bool called = false;
    for (std::size_t i = 0; alive && i < node->Components().size(); ++i) {
        Component* c = node->Components()[i].get();
        H* handler = dynamic_cast<H*>(c);
        if (!handler || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        called = true;
        hooks::Guarded(c, "pointer event", [&] { call(*handler); });
    }
    return called;
}

// Sends to the first node from `node` upwards that takes H; returns it (or null).
template <class H, class Call>
Node* ExecuteHierarchy(Node* node, Call&& call) {
    Node* target = HandlerOf<H>(node);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace ui_events
}  // namespace engine
