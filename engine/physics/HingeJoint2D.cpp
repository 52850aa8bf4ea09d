/*
 * Keeps a Box2D revolute joint in step with a component's settings. Enabling registers the
 * component with the physics module, which calls TryCreate then and again on each fixed step while
 * the joint is missing, so bodies may turn up in any order. Setters store their value first, then
 * either change the live joint or make it anew.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

// The joint pointer is left out, so a copy starts without one; sharing it would let the copy
// destroy the original's joint.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& other)
    : ComponentT<HingeJoint2D>(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      useLimits_(other.useLimits_),
      lowerAngle_(other.lowerAngle_),
      upperAngle_(other.upperAngle_),
      enableCollision_(other.enableCollision_) {}

void HingeJoint2D::OnEnable() {
    if (Physics* physics = Physics::Find()) physics->AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
    if (Physics* physics = Physics::Find()) physics->RemoveJoint(*this);
}

// Harmless after OnDisable has already run: the joint pointer is null by then and the list no
// longer holds this component.
void HingeJoint2D::OnDestroy() { OnDisable(); }

void HingeJoint2D::TryCreate(b2World& world) {
    if (joint_ || !IsActiveAndEnabled()) return;
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    Rigidbody2D* other = connectedBody_.Get();
    if (!own || !other || other == own || !own->Body() || !other->Body()) return;
    const glm::vec3 pin = GetNode()->TransformPoint(glm::vec3(anchor_, 0.0f));
    b2RevoluteJointDef def;
    // Initialize takes the local anchors and the reference angle from where the bodies are now, so
    // the joint angle counts from zero at this pose.
    def.Initialize(own->Body(), other->Body(), b2Vec2(pin.x, pin.y));
    def.enableLimit = useLimits_;
    def.lowerAngle = glm::radians(lowerAngle_);
    def.upperAngle = glm::radians(upperAngle_);
    def.collideConnected = enableCollision_;
    // Lets the physics module's destruction listener find this component and clear its pointer
    // when Box2D destroys the joint along with a body.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    joint_ = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
}

void HingeJoint2D::DestroyIn(b2World& world) {
    if (joint_) world.DestroyJoint(joint_);
    joint_ = nullptr;
}

void HingeJoint2D::Remake() {
    Physics* physics = Physics::Find();
    if (!physics || !IsActiveAndEnabled()) return;
    // Destroying comes first because TryCreate returns early while a joint exists. The new joint
    // measures its angle from the current pose.
    DestroyIn(physics->World());
    TryCreate(physics->World());
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Remake();
}

void HingeJoint2D::SetAnchor(glm::vec2 anchor) {
    anchor_ = anchor;
    Remake();
}

void HingeJoint2D::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    useLimits_ = use;
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    // Limits can change on a live joint, which keeps its zero angle. Box2D asserts that the lower
    // limit does not exceed the upper.
    if (joint_) {
        joint_->EnableLimit(use);
        joint_->SetLimits(glm::radians(lowerDegrees), glm::radians(upperDegrees));
    }
}

void HingeJoint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Remake();
}

float HingeJoint2D::JointAngle() const { return joint_ ? glm::degrees(joint_->GetJointAngle()) : 0.0f; }

void HingeJoint2D::Read(const nlohmann::json& fields, TemplateReader& reader) {
    reader.ComponentRef(connectedBody_, fields, "connectedBody");
    anchor_ = reader.Vec2(fields, "anchor", anchor_);
    useLimits_ = reader.Get<bool>(fields, "useLimits", useLimits_);
    lowerAngle_ = reader.Get<float>(fields, "lowerAngle", lowerAngle_);
    upperAngle_ = reader.Get<float>(fields, "upperAngle", upperAngle_);
    enableCollision_ = reader.Get<bool>(fields, "enableCollision", enableCollision_);
}

void HingeJoint2D::RemapRefs(const RefRemap& remap) { remap(connectedBody_); }

}  // namespace engine
