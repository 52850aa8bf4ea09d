#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class b2Body;

namespace skeleton {

class SkeletonAnimation;

// Lets a skeleton fall as a ragdoll. Apply turns the bone named `rootBoneName`
// and every bone below it into Box2D bodies (a box along each bone, a small
// circle for a bone without length) joined to their parents by revolute joints
// at the child's origin, starting where the pose has them; from then on the
// bodies pose those bones. Remove gives the bones back to the animation.
// Disabling or destroying the component removes the ragdoll.
//
// Template fields: "rootBoneName", "thickness", "mass" (per body), "gravityScale",
// "colliderLayer".
class SkeletonRagdoll2D : public engine::ComponentT<SkeletonRagdoll2D> {
public:
    SkeletonRagdoll2D() = default;
    SkeletonRagdoll2D(const SkeletonRagdoll2D& other);

    // False when there is no skeleton, no ragdoll world or no such root bone.
    bool Apply();
    void Remove();
    bool IsActive() const { return !bodies_.empty(); }

    // The body of a bone while the ragdoll is applied, or null.
    b2Body* BodyOf(std::string_view boneName) const;
    // Pushes a bone's body (a force over the next step). False when the bone has none.
    bool AddForce(std::string_view boneName, glm::vec2 force);
    // The physics layer the bodies' colliders are on (also while applied).
    void SetColliderLayer(int layer);
    int ColliderLayer() const { return colliderLayer_; }

    // Whether the limbs carry their shapes. A ragdoll far from anything its limbs
    // could touch lets the world take them out (the joints and the fall go on
    // without them, with the same masses), so the broad phase does not re-file and
    // pair every limb in flight each step; they come back before anything is near.
    bool HasShapes() const { return shapes_; }
    void SetShapes(bool on);
    // A box holding every limb at any angle, and that box swept along where the
    // limbs' centres go in `time` at their present velocities. False when not applied.
    bool Bounds(b2AABB& box, b2AABB& swept, float time) const;
    // What the limbs' shapes are filtered by (their layer's bit and the ragdoll's group).
    b2Filter ShapeFilter() const;

    const std::string& RootBoneName() const { return rootBoneName_; }
    void SetRootBoneName(std::string name) { rootBoneName_ = std::move(name); }
    void SetThickness(float thickness) { thickness_ = thickness; }
    void SetMass(float mass) { mass_ = mass; }

    // Sizes the fall's lists when the unit is made, so its first fall allocates none.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

private:
    struct Limb {
        int bone;
        b2Body* body;
        float length;  // 0 for a bone without length (a circle)
        b2MassData mass;
        // What posing the bone last read (the body's place and angle, the parent's
        // world, the bone's scale) and what that gave the bone. A limb lying still,
        // or posed again in the same frame, reads the same and would be given the
        // same to the bit, so it takes the values kept.
        bool posed = false;
        std::array<float, 11> read{};
        std::array<float, 11> wrote{};
    };
    void PoseFromBodies();
    // Whether the node's world matrix is the one the last pose used (and takes it as that).
    bool NodeHeld(const glm::mat4& world);
    void AddShape(const Limb& limb);

    std::string rootBoneName_ = "root";
    float thickness_ = 0.2f;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    int colliderLayer_ = 0;
    int group_ = 0;
    bool shapes_ = false;

    engine::Ref<SkeletonAnimation> animation_;
    engine::ListenerId listener_ = 0;
    std::vector<Limb> bodies_;  // parents before children
    bool nodeKnown_ = false;
    glm::mat4 nodeWorld_{1.0f};
    glm::mat4 toSkeleton_{1.0f};  // its inverse
};

}  // namespace skeleton
