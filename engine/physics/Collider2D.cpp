/*
 * Connects a collider's life cycle and settings to the physics module. Awake looks the module up,
 * enabling and disabling add and remove the collider, and setters pass changes on. Without a
 * module the setters still store their values, and OverlapPoint answers false.
 */
#include "engine/physics/Collider2D.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

void Collider2D::Awake() {
    state_.physics = Physics::Find();
    // A serial once given is kept. A copied collider starts with 0, because State does not copy,
    // and so gets its own here.
    if (state_.physics && state_.serial == 0) state_.serial = state_.physics->NextSerial();
}

void Collider2D::OnEnable() {
    if (state_.physics) state_.physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (state_.physics) state_.physics->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (state_.physics) state_.physics->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (state_.physics) state_.physics->RebuildCollider(*this);
}

void Collider2D::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Pairs made as a trigger end, and whatever it touches starts over.
    if (state_.physics && state_.inWorld) {
        state_.physics->RemoveCollider(*this);
        state_.physics->AddCollider(*this);
    }
}

// Friction doesn't alter the geometry, so the material is applied without a rebuild through
// ShapeChanged.
void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    if (state_.physics) state_.physics->ApplyMaterial(*this);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (state_.physics) state_.physics->ApplyMaterial(*this);
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    if (!state_.physics || !state_.inWorld) return false;
    // Nodes may have moved since the fixtures were last placed, so transforms are synced before
    // the test.
    state_.physics->SyncTransforms();
    for (const b2Fixture* f : state_.fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

void Collider2D::Read(const nlohmann::json& fields, TemplateReader& reader) {
    offset_ = reader.Vec2(fields, "offset", offset_);
    isTrigger_ = reader.Get<bool>(fields, "isTrigger", isTrigger_);
    friction_ = reader.Get<float>(fields, "friction", friction_);
    bounciness_ = reader.Get<float>(fields, "bounciness", bounciness_);
    ReadShape(fields, reader);
    // One rebuild after all the fields are read, covering the base ones and those of the derived
    // shape.
    ShapeChanged();
}

}  // namespace engine
