#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class b2Joint;
class b2RevoluteJoint;
class b2World;

namespace engine {

class Rigidbody2D;

// Pins the Rigidbody2D on its node to `connectedBody` at a shared point, about
// which both may turn (within limits, if used). The joint goes when either body
// goes and comes back when both are there again.
class HingeJoint2D : public ComponentT<HingeJoint2D> {
public:
    Rigidbody2D* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // The pin in this node's local space.
    glm::vec2 Anchor() const { return anchor_; }
    void SetAnchor(glm::vec2 anchor);
    void SetLimits(bool use, float lowerDegrees, float upperDegrees);
    bool UseLimits() const { return useLimits_; }
    // Whether the two bodies still collide with each other.
    void SetEnableCollision(bool enable);
    // The angle turned since the joint was made, in degrees.
    float JointAngle() const;
    b2RevoluteJoint* Joint() const { return joint_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Reads "connectedBody" (a node path with a Rigidbody2D), "anchor", "useLimits",
    // "lowerAngle", "upperAngle", "enableCollision".
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
    void RemapRefs(const RefRemap& remap) override;

    // Physics side.
    void TryCreate(b2World& world);
    void DestroyIn(b2World& world);
    void ForgetJoint() { joint_ = nullptr; }

    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D& other);

private:
    void Remake();

    Ref<Rigidbody2D> connectedBody_;
    glm::vec2 anchor_{0.0f};
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;
    bool enableCollision_ = false;
    b2RevoluteJoint* joint_ = nullptr;
};

}  // namespace engine
