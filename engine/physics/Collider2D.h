#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Affine2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics;
class Rigidbody2D;
class ShapeSink;

// A shape in the physics world on its node. With a Rigidbody2D on the node or
// above it, the shape moves with that body; without one it follows its node
// wherever the node is put. The node's layer decides what it meets and which
// queries see it; the node's scale scales it.
class Collider2D : public Component {
public:
    glm::vec2 Offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body the shape moves with, or nothing for a collider that follows its node.
    Rigidbody2D* AttachedRigidbody() const { return state_.attached.Get(); }
    // Whether the point (world units) lies inside the shape as it is now.
    bool OverlapPoint(glm::vec2 point) const;
    // Made when the collider is; orders query results and trigger pairs.
    std::uint32_t Serial() const { return state_.serial; }
    const std::vector<b2Fixture*>& Fixtures() const { return state_.fixtures; }
    b2Body* Body() const { return state_.body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Reads "offset", "isTrigger", "friction" and "bounciness", then the shape's own fields.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    // Adds the shape, its local points carried into the body's frame by `toBody`.
    virtual void BuildShapes(const Affine2D& toBody, ShapeSink& sink) const = 0;
    virtual void ReadShape(const nlohmann::json& fields, TemplateReader& reader) = 0;
    // The shape's own fields changed: rebuild it in the world.
    void ShapeChanged();

private:
    friend class Physics;
    friend class TriggerTracker;

    // What the world holds for this collider; a copy starts without any.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
        static constexpr unsigned kUnseenVersion = ~0u;

        Physics* physics = nullptr;
        b2Body* body = nullptr;
        bool ownsBody = false;  // a static body of its own, placed at the node
        // A trigger on a body of its own: the body stays out of the world and its
        // shapes are filed in the physics module's follower tree instead.
        bool follower = false;
        Ref<Rigidbody2D> attached;
        std::vector<b2Fixture*> fixtures;
        std::vector<std::int32_t> proxies;  // a follower's, one for each fixture
        Affine2D seenWorld;   // the node's world transform when last looked at
        Affine2D shapeFrame;  // node to body, as the fixtures were built
        int seenLayer = 0;
        // The node's transform version when last looked at: while it stays, the
        // world transform is not read again.
        unsigned seenVersion = kUnseenVersion;
        std::uint32_t serial = 0;
        std::uint32_t queryStamp = 0;  // the last query that reported it
        std::uint32_t shapes = 0;      // counts every time its fixtures are made or taken
        // What the trigger tracker saw at its last update: while none of it
        // changes, the collider's pairs stand as they were.
        struct Tracked {
            float pose[4] = {};  // where its shapes are: a position and an axis
            std::uint32_t shapes = 0;
            std::uint32_t round = 0;  // the tracker's round it was seen in; 0 for never
            int layer = 0;
            bool visible = false;   // filed where queries find it
            bool searches = false;  // on a body in the world, so it looks for its own pairs
            bool changed = true;    // since the update before
        } tracked;
        std::size_t index = 0;  // place in the module's list
        bool inWorld = false;
    };

    glm::vec2 offset_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    State state_;
};

}  // namespace engine
