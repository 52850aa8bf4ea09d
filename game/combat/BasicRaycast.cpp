/*
 * Casts short 2D rays that follow a node and turn with it, and returns the hit as a value. A cast
 * turns the ray type into a unit direction, rotates it by the node, backs the origin off from the
 * reference point by Length, and asks Physics2D for a hit on the layer mask. The steps read the
 * virtual getters rather than the fields, so a subclass that overrides one, as the smartcast does
 * with its length, changes the cast without rewriting it.
 */
#include "game/combat/BasicRaycast.h"

#include <array>

#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"

namespace TarnGame::StrategyGameKit {

std::string MyRaycastTypeExtensions::AsString(MyRaycastType type) {
    switch (type) {
        case MyRaycastType::NONE: return "NONE";
        case MyRaycastType::SIDE_LEFT: return "SIDE_LEFT";
        case MyRaycastType::SIDE_RIGHT: return "SIDE_RIGHT";
        case MyRaycastType::FOOT: return "FOOT";
        case MyRaycastType::HEAD: return "HEAD";
        case MyRaycastType::SIDES: return "SIDES";
        case MyRaycastType::ALL: return "ALL";
    }
    // A value that matches no case is written as its number.
    return std::to_string(static_cast<std::int32_t>(type));
}

glm::vec2 BasicRaycast::GetDirection() const {
    switch (RaycastType()) {
        case MyRaycastType::SIDE_LEFT: return {-1.0f, 0.0f};
        case MyRaycastType::SIDE_RIGHT: return {1.0f, 0.0f};
        case MyRaycastType::FOOT: return {0.0f, -1.0f};
        case MyRaycastType::HEAD: return {0.0f, 1.0f};
        default: break;
    }
    engine::Log::Error("Trying to get a raycast direction for an invalid raycast type: " +
                       MyRaycastTypeExtensions::AsString(RaycastType()));
    return {0.0f, 0.0f};
}

glm::vec2 BasicRaycast::RotatedDirection() const {
    const glm::vec2 direction = GetDirection();
    engine::Node* node = Transform();
    if (!node) return direction;
    const glm::vec3 turned = node->Rotation() * glm::vec3(direction, 0.0f);
    return {turned.x, turned.y};
}

glm::vec2 BasicRaycast::WorldExtent() const {
    engine::Node* node = Transform();
    if (!node) return {0.0f, 0.0f};
    const glm::vec3 point = node->Position() + node->Rotation() * glm::vec3(Extent(), 0.0f);
    return {point.x, point.y};
}

glm::vec2 BasicRaycast::WorldPosition() const { return WorldExtent() - RotatedDirection() * Length(); }

engine::RaycastHit2D BasicRaycast::GetRaycastHit() const {
    if (Disabled()) return {};
    const glm::vec2 direction = RotatedDirection();
    // For a FOOT ray on an unrotated node with reference point (2, 4.5), Length 0.33 and
    // look-ahead 0.1, the origin is (2, 4.83) and the ray travels 0.43, down to y 4.4.
    const glm::vec2 origin = WorldExtent() - direction * Length();
    return engine::Physics2D::Raycast(origin, direction, Length() + LookAhead(), LayerMask());
}

engine::RaycastHit2D NoAllocationRaycast::GetRaycastHit() const {
    if (Disabled()) return EmptyRaycastHit;
    return BasicRaycast::GetRaycastHit();
}

// The inherited length field stays 0 here, since Length() supplies the value.
NoAllocationSmartcast::NoAllocationSmartcast(IMob* mob, MyRaycastType type, glm::vec2 rayExtent, engine::Node* node,
                                             std::int32_t mask, float rayLookAhead)
    : character(mob) {
    raycastType = type;
    extent = rayExtent;
    transform = node;
    layerMask = mask;
    lookAhead = rayLookAhead;
}

}  // namespace TarnGame::StrategyGameKit
