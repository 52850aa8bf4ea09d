/*
 * Turns a list of nodes about z toward a target angle. FaceTarget and ReturnInitRotation write
 * only the target angles, and Update eases the current angles toward them and applies them to the
 * nodes. Init must run first, since it sizes both angle lists; until then the loops find them
 * empty and do nothing.
 */
#include "game/combat/WaistRotator.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/combat/Character.h"

namespace TarnGame::StrategyGameKit {

void WaistRotator::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    BlendFactor = reader.Get<float>(fields, "BlendFactor", BlendFactor);
    reader.List(fields, "RotateUnitList", RotateUnitList, [&reader](const nlohmann::json& entry, RotateUnit& unit) {
        reader.NodeRef(unit.unit, entry, "unit");
        unit.initRotation = reader.Get<float>(entry, "initRotation", 0.0f);
    });
}

// The owner is not remapped here; Init sets it.
void WaistRotator::RemapRefs(const engine::RefRemap& remap) {
    for (RotateUnit& unit : RotateUnitList) remap(unit.unit);
}

void WaistRotator::Init(Character* owner) {
    character = owner;
    targetRotation.assign(RotateUnitList.size(), 0.0f);
    lerpRotation.assign(RotateUnitList.size(), 0.0f);
    // Current and target angles both start at rest, so the first updates do not swing the nodes.
    for (std::size_t i = 0; i < RotateUnitList.size(); ++i) lerpRotation[i] = RotateUnitList[i].initRotation;
    ReturnInitRotation();
}

void WaistRotator::ReturnInitRotation() {
    for (std::size_t i = 0; i < RotateUnitList.size() && i < targetRotation.size(); ++i)
        targetRotation[i] = RotateUnitList[i].initRotation;
}

float WaistRotator::FaceTarget(glm::vec3 targetPosition) {
    const Character* owner = character.Get();
    const glm::vec3 from = owner ? owner->AimPoint : GetNode()->Position();
    for (std::size_t i = 0; i < RotateUnitList.size() && i < targetRotation.size(); ++i) {
        vector = {std::abs(targetPosition.x - from.x), targetPosition.y - from.y, 0.0f};
        // Both components are absolute, so the angle lies between 0 and 90. At 3 across and 3 up
        // it is 45; a BlendFactor of 0.5 adds 22.5, giving 67.5 before the rest angle is added.
        angle = glm::degrees(std::atan2(std::abs(vector.y), vector.x));
        deltaTheta = (90.0f - angle) * BlendFactor;
        theta = angle + deltaTheta;
        targetRotation[i] = theta + RotateUnitList[i].initRotation;
    }
    return BlendFactor;
}

void WaistRotator::Update() {
    const Character* owner = character.Get();
    if (!owner || owner->IsDead) return;
    for (std::size_t i = 0; i < RotateUnitList.size() && i < lerpRotation.size(); ++i) {
        // The step is per call and not scaled by time: from 0 toward 60 it gives 30, 45, 52.5.
        lerpRotation[i] += (targetRotation[i] - lerpRotation[i]) * 0.5f;
        if (engine::Node* node = RotateUnitList[i].unit.Get()) node->SetLocalEulerAngles({0.0f, 0.0f, lerpRotation[i]});
    }
}

}  // namespace TarnGame::StrategyGameKit
