#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TarnGame::StrategyGameKit {

class Character;

// One node the waist rotator turns, and its rest angle (degrees about z).
struct RotateUnit {
    engine::Ref<engine::Node> unit;
    float initRotation = 0.0f;
};

// Leans a unit's upper body toward its target while it attacks: the attack
// state faces it to the target when an attack starts and returns it to rest when
// the attack is judged finished; in between the nodes ease halfway to their
// target angle every frame. The lean is lifted toward vertical by `BlendFactor`.
class WaistRotator : public engine::ComponentT<WaistRotator> {
public:
    WaistRotator() = default;
    WaistRotator(const WaistRotator& other)
        : engine::ComponentT<WaistRotator>(other), RotateUnitList(other.RotateUnitList), BlendFactor(other.BlendFactor) {}

    void Init(Character* owner);
    // Sets the lean toward `targetPosition` (world); returns BlendFactor.
    float FaceTarget(glm::vec3 targetPosition);
    void ReturnInitRotation();

    void Update() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    std::vector<RotateUnit> RotateUnitList;
    glm::vec3 vector{0.0f};
    float angle = 0.0f;
    float deltaTheta = 0.0f;
    float theta = 0.0f;
    engine::Ref<Character> character;
    float BlendFactor = 0.0f;
    std::vector<float> targetRotation;
    std::vector<float> lerpRotation;
};

}  // namespace TarnGame::StrategyGameKit
