#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "game/framework/Direction.h"

namespace TarnGame {
namespace StrategyGameKit {
class Character;
}

// Vector component operations and node searches shared by many parts.
class ExtensionMethods {
public:
    static glm::vec3 ResetZ(const glm::vec3& v) { return {v.x, v.y, 0.0f}; }
    static glm::vec3 AbsX(const glm::vec3& v) { return {glm::abs(v.x), v.y, v.z}; }
    static glm::vec3 OverturnX(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
    static glm::vec3 OverturnY(const glm::vec3& v) { return {v.x, -v.y, v.z}; }
    static glm::vec2 ToVector2(const glm::vec3& v) { return {v.x, v.y}; }
    static glm::vec3 ToVector3(const glm::vec2& w) { return {w.x, w.y, 0.0f}; }
    // An axis outside X, Y, Z leaves the vector as it is.
    static glm::vec3 ModifyAxis(glm::vec3 v, Axis axis, float value);

    // The character on the collider's node or its nearest ancestor that has one.
    template <class C = StrategyGameKit::Character>
    static C* GetCharacter(const engine::Component* collider) {
        return collider && collider->GetNode() ? collider->GetNode()->template GetComponentInParent<C>(true) : nullptr;
    }
    template <class T>
    static bool HasComponent(const engine::Node* node) {
        return node && node->GetComponent<T>() != nullptr;
    }
    // The direct lookup of `childName` (a "/" path is allowed) first; then each
    // child in order is searched the same way, depth first.
    static engine::Node* FindDeepChild(const engine::Node* node, std::string_view childName);
};

}  // namespace TarnGame
