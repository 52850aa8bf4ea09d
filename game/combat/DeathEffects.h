#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/combat/CharacterEnums.h"

namespace skeleton {
class SkeletonAnimation;
class SkeletonRagdoll2D;
}  // namespace skeleton

namespace TarnGame::StrategyGameKit {

class Character;

// On a death particle template: tints the particles by the dead unit's team.
// The name is spelled so.
class DeathPartcileSelector : public engine::ComponentT<DeathPartcileSelector> {
public:
    // White for opponents, black for the player's units.
    void SetTeamType(TeamType teamType);
};

// On a skeleton node: throws the unit's skeleton as a ragdoll.
class DeathRagdoll2D : public engine::ComponentT<DeathRagdoll2D> {
public:
    void Start() override;
    // Faces the unit right (unless a building), drops its colliders for a ragdoll
    // archetype, and lets the skeleton fly along `one`.
    void RagdollFly(const std::string& ID, glm::vec2 one);
    void Destroy2D();
    void ResetDoll() {}
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<skeleton::SkeletonRagdoll2D> rgdoll2D;
    engine::Ref<Character> cha;
    float force = 40000.0f;
    // Authored: whether the fall throws the figure along the blow (some just collapse).
    bool pushesBone = true;
};

// On a skeleton node: flashes the skeleton with a fill colour a few times.
class HurtFlashEffect : public engine::ComponentT<HurtFlashEffect> {
public:
    static constexpr std::int32_t DefaultFlashCount = 3;

    void Flash();
    void RemapRefs(const engine::RefRemap& remap) override;

    std::int32_t flashCount = DefaultFlashCount;
    glm::vec4 flashColor{1.0f};
    float interval = 1.0f / 60.0f;
    std::string fillPhaseProperty = "_FillPhase";
    std::string fillColorProperty = "_FillColor";
    // The skeleton whose fill colour and amount the flash drives.
    engine::Ref<skeleton::SkeletonAnimation> meshRenderer;

private:
    engine::Sequence FlashSequence();
};

}  // namespace TarnGame::StrategyGameKit
