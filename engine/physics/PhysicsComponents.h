#pragma once

namespace engine {

// Registers "Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D",
// "CapsuleCollider2D" and "HingeJoint2D" with the component registry.
void RegisterPhysicsComponents();

}  // namespace engine
