#pragma once
#include <optional>

#include <glm/glm.hpp>

#include <box2d/box2d.h>

#include "engine/core/Component.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics;

// A body in the physics world for its node and the colliders on and below it.
// Dynamic bodies fall and collide and put their pose back on the node after each
// step; kinematic bodies move by their velocity; static ones stay. A node moved
// by game code takes its body along (the body is placed where the node is).
// Disabling the component takes the body and its colliders out of the world.
// Angles are in degrees, angular velocity in degrees per second.
class Rigidbody2D : public ComponentT<Rigidbody2D> {
public:
    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    // The body's mass whatever its shapes (inertia follows the shapes' layout).
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against static shapes, for fast small bodies.
    bool Continuous() const { return continuous_; }
    void SetContinuous(bool continuous);

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    glm::vec2 Position() const;
    // Moves body and node at once.
    void SetPosition(glm::vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves there during the next step, sweeping through what lies between.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    // The Box2D body, for joints and whatever else the component does not offer;
    // null until the component first wakes on an active node.
    b2Body* Body() const { return state_.body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Reads "bodyType" ("Dynamic", "Kinematic", "Static"), "mass", "gravityScale",
    // "drag", "angularDrag", "freezeRotation", "continuous", "velocity", "angularVelocity".
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    friend class Physics;
    void ApplyMass();

    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }

        Physics* physics = nullptr;
        b2Body* body = nullptr;
        Affine2D seenWorld;        // the node's world transform when last synced
        b2Transform lastXf;        // the body's pose when last placed or written back
        bool moving = false;
        std::optional<glm::vec2> movePosition;
        std::optional<float> moveRotation;  // radians
        glm::vec2 velocityBeforeMove{0.0f};
        float angularBeforeMove = 0.0f;
        std::size_t index = 0;
    };

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    glm::vec2 velocity_{0.0f};      // until the body exists
    float angularVelocity_ = 0.0f;  // degrees per second, until the body exists
    State state_;
};

}  // namespace engine
