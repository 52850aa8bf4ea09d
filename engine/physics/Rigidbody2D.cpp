/*
 * Fronts a Box2D body for its node. Most setters store their value in the component first and then
 * pass it to the body if there is one, so a value set before the body exists stays readable. The
 * lifecycle hooks ask Physics to create, enable, disable and destroy the body. Poses take another
 * path: SetPosition and SetRotation change the node and then have Physics sync the body, while
 * MovePosition and MoveRotation only leave a target in state_. Callers use degrees and Box2D uses
 * radians, so angles are converted here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/resources/TemplateReader.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

}  // namespace

void Rigidbody2D::Awake() {
    if (Physics* physics = Physics::Find()) physics->CreateBody(*this);
}

void Rigidbody2D::OnEnable() {
    // The Physics already recorded in state_ comes first; another is looked up only while none is
    // recorded.
    if (Physics* physics = state_.physics ? state_.physics : Physics::Find()) physics->EnableBody(*this, true);
}

void Rigidbody2D::OnDisable() {
    if (state_.physics && state_.body) state_.physics->EnableBody(*this, false);
}

void Rigidbody2D::OnDestroy() {
    if (state_.physics) state_.physics->DestroyBody(*this);
}

// Box2D works out a mass from the shapes' areas; the authored mass replaces it,
// keeping the shapes' centre and scaling their inertia to match.
void Rigidbody2D::ApplyMass() {
    b2Body* body = state_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' own mass, so that repeated calls do not scale an already
    // scaled inertia.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    const float centre2 = b2Dot(data.center, data.center);
    if (data.mass > 0.0f) {
        // Box2D gives inertia about the body's origin, so the share due to the centre's distance
        // is taken off, the rest scaled, and that share added back for the new mass. With mass 2,
        // inertia 5, a squared distance of 1 and mass_ 4: 5 - 2 = 3, scaled to 6, plus 4 makes 10.
        const float ownInertia = data.I - data.mass * centre2;
        data.I = ownInertia * (mass_ / data.mass) + mass_ * centre2;
    } else {
        // Shapes without mass would mean dividing by zero above. The body becomes a point mass at
        // its origin, and with zero inertia torque does not turn it.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass_;
    body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    const bool wasKinematic = type_ == RigidbodyType2D::Kinematic;
    type_ = type;
    if (!state_.body) return;
    state_.body->SetType(ToB2(type));
    // Riders are hosted again only when the type goes into or out of Kinematic; a change between
    // Dynamic and Static leaves them.
    if (state_.physics && wasKinematic != (type == RigidbodyType2D::Kinematic)) state_.physics->RehostRiders(*this);
    // Has to follow SetType, which makes Box2D work out the mass from the shapes again.
    ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become 0.0001, so the mass stays
    // above zero.
    mass_ = mass > 0.0f ? mass : 0.0001f;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (state_.body) state_.body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (state_.body) state_.body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (state_.body) state_.body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!state_.body) return;
    state_.body->SetFixedRotation(freeze);
    // Changing the fixed rotation flag resets Box2D's mass data, so the authored mass is put back.
    ApplyMass();
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (state_.body) state_.body->SetBullet(continuous);
}

// Once a body exists its own velocity counts, because velocity_ holds the last value set and does
// not follow the simulation.
glm::vec2 Rigidbody2D::Velocity() const { return state_.body ? engine::ToGlm(state_.body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    if (state_.body) state_.body->SetLinearVelocity(engine::ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return state_.body ? glm::degrees(state_.body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (state_.body) state_.body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

glm::vec2 Rigidbody2D::Position() const {
    if (state_.body) return engine::ToGlm(state_.body->GetPosition());
    const glm::vec3 p = GetNode() ? GetNode()->Position() : glm::vec3(0.0f);
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
    // The node moves first because the sync places the body where the node is. Its z is kept, as
    // physics knows only x and y.
    if (Node* node = GetNode()) node->SetPosition({position, node->Position().z});
    if (state_.physics && state_.body) state_.physics->SyncTransforms();
}

float Rigidbody2D::Rotation() const {
    if (state_.body) return glm::degrees(state_.body->GetAngle());
    return GetNode() ? glm::degrees(Affine2D::FromMatrix(GetNode()->LocalToWorld()).Angle()) : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
    Node* node = GetNode();
    if (!node) return;
    // The node is turned by the difference from the present angle, not set outright, which keeps
    // any tilt about other axes. From 30 to 90 degrees, it turns by 60 about z.
    const float turn = glm::radians(degrees) - glm::radians(Rotation());
    node->SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * node->Rotation());
    if (state_.physics && state_.body) state_.physics->SyncTransforms();
}

// A second call before the target is used replaces the first.
void Rigidbody2D::MovePosition(glm::vec2 position) { state_.movePosition = position; }
void Rigidbody2D::MoveRotation(float degrees) { state_.moveRotation = glm::radians(degrees); }

// Without a body the push is dropped, not kept for later. An impulse changes the velocity at once,
// while a force acts over the next step: on a mass of 2, an impulse of 6 adds 3 to the speed, but
// a force of 6 over a 0.02 second step adds 0.06. Passing true wakes a sleeping body.
void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!state_.body) return;
    if (mode == ForceMode2D::Impulse) {
        state_.body->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    } else {
        state_.body->ApplyForceToCenter(engine::ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!state_.body) return;
    if (mode == ForceMode2D::Impulse) {
        // Away from the centre of mass this changes the spin as well as the velocity.
        state_.body->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
    } else {
        state_.body->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!state_.body) return;
    if (mode == ForceMode2D::Impulse) {
        state_.body->ApplyAngularImpulse(torque, true);
    } else {
        state_.body->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsAwake() const { return state_.body && state_.body->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (state_.body) state_.body->SetAwake(true);
}

void Rigidbody2D::Read(const nlohmann::json& fields, TemplateReader& reader) {
    const std::string type = reader.Get<std::string>(fields, "bodyType", "Dynamic");
    if (type == "Dynamic") {
        SetBodyType(RigidbodyType2D::Dynamic);
    } else if (type == "Kinematic") {
        SetBodyType(RigidbodyType2D::Kinematic);
    } else if (type == "Static") {
        SetBodyType(RigidbodyType2D::Static);
    } else {
        reader.Fail("bodyType must be Dynamic, Kinematic or Static, not '" + type + "'");
    }
    // From here on a missing entry keeps the current value. Going through the setters applies the
    // mass floor and reaches a body that already exists.
    SetMass(reader.Get<float>(fields, "mass", mass_));
    SetGravityScale(reader.Get<float>(fields, "gravityScale", gravityScale_));
    SetDrag(reader.Get<float>(fields, "drag", drag_));
    SetAngularDrag(reader.Get<float>(fields, "angularDrag", angularDrag_));
    SetFreezeRotation(reader.Get<bool>(fields, "freezeRotation", freezeRotation_));
    SetContinuous(reader.Get<bool>(fields, "continuous", continuous_));
    SetVelocity(reader.Vec2(fields, "velocity", velocity_));
    SetAngularVelocity(reader.Get<float>(fields, "angularVelocity", angularVelocity_));
}

}  // namespace engine
