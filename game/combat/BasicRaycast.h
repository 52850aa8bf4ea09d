#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/combat/IMob.h"
#include "game/combat/MyRaycastType.h"

namespace TarnGame::StrategyGameKit {

// A short ray that follows a node: it starts `Length` before its reference point
// (the node's position plus the rotated extent) and reaches `LookAhead` beyond it.
// A plain object, cast into a result value: nothing is allocated per cast.
class BasicRaycast {
public:
    virtual ~BasicRaycast() = default;

    virtual bool Disabled() const { return disabled_; }
    virtual void SetDisabled(bool value) { disabled_ = value; }
    virtual engine::Node* Transform() const { return transform.Get(); }
    virtual void SetTransform(engine::Node* node) { transform = node; }
    virtual float Length() const { return length; }
    virtual void SetLength(float value) { length = value; }
    virtual float LookAhead() const { return lookAhead; }
    virtual void SetLookAhead(float value) { lookAhead = value; }
    virtual MyRaycastType RaycastType() const { return raycastType; }
    virtual void SetRaycastType(MyRaycastType type) { raycastType = type; }
    // The ray's origin.
    virtual glm::vec2 WorldPosition() const;
    virtual std::int32_t LayerMask() const { return layerMask; }
    virtual void SetLayerMask(std::int32_t mask) { layerMask = mask; }
    virtual glm::vec2 Extent() const { return extent; }
    virtual void SetExtent(glm::vec2 value) { extent = value; }
    // The reference point in the world; (0, 0) without a node.
    virtual glm::vec2 WorldExtent() const;
    virtual engine::RaycastHit2D GetRaycastHit() const;
    // Every hit is not needed by anyone: always empty.
    virtual int GetRaycastHits() const { return 0; }
    // The unit direction of the ray's type in the node's frame; (0, 0), with an
    // error in the log, for a type that is not one direction.
    virtual glm::vec2 GetDirection() const;
    virtual void Init() {}

    engine::Ref<engine::Node> transform;
    float length = 0.0f;
    MyRaycastType raycastType = MyRaycastType::NONE;
    float lookAhead = 0.0f;
    glm::vec2 extent{0.0f};
    std::int32_t layerMask = engine::kAllLayers;

protected:
    glm::vec2 RotatedDirection() const;

private:
    bool disabled_ = false;
};

class NoAllocationRaycast : public BasicRaycast {
public:
    // What a disabled ray reports.
    static inline const engine::RaycastHit2D EmptyRaycastHit{};

    engine::RaycastHit2D GetRaycastHit() const override;
};

// A ray of a character: its length is fixed at 0.33, whatever is written.
class NoAllocationSmartcast : public NoAllocationRaycast, public IRaycastColliderWithIMob {
public:
    static constexpr float minFeetLength = 0.33f;

    NoAllocationSmartcast() = default;
    NoAllocationSmartcast(IMob* mob, MyRaycastType type, glm::vec2 rayExtent, engine::Node* node, std::int32_t mask,
                          float rayLookAhead);

    float Length() const override { return minFeetLength; }
    IMob* Mob() const override { return character; }
    void SetMob(IMob* mob) override { character = mob; }

    IMob* character = nullptr;
};

}  // namespace TarnGame::StrategyGameKit
