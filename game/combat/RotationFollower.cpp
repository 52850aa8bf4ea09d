/*
 * Turns a list of other nodes along with this component's node, each about one axis. Read fills
 * the rest angles and the list from a template, RemapRefs passes the listed node references to the
 * remap, and Update reads this node's angles once and derives each listed node's angle from them.
 */
#include "game/combat/RotationFollower.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"

namespace TarnGame::StrategyGameKit {

namespace {

Axis ReadAxis(const nlohmann::json& fields, engine::TemplateReader& reader, Axis fallback) {
    const int value = reader.Get<int>(fields, "axis", static_cast<int>(fallback));
    // Update uses a unit's axis as an index into a three-part vector, so only 0 to 2 can be
    // accepted.
    if (value < 0 || value > 2) reader.Fail("field 'axis' must be 0 (X), 1 (Y) or 2 (Z)");
    return static_cast<Axis>(value);
}

}  // namespace

void RotationFollower::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    initRotation = reader.Get<float>(fields, "initRotation", initRotation);
    axis = ReadAxis(fields, reader, axis);
    reader.List(fields, "RotationFollowUnitList", RotationFollowUnitList,
                [&reader](const nlohmann::json& entry, RotationFollowUnit& unit) {
                    reader.NodeRef(unit.unit, entry, "unit");
                    unit.initRotation = reader.Get<float>(entry, "initRotation", 0.0f);
                    unit.axis = ReadAxis(entry, reader, Axis::Z);
                });
}

void RotationFollower::RemapRefs(const engine::RefRemap& remap) {
    for (RotationFollowUnit& unit : RotationFollowUnitList) remap(unit.unit);
}

void RotationFollower::Update() {
    const glm::vec3 own = GetNode()->EulerAngles();
    for (RotationFollowUnit& follow : RotationFollowUnitList) {
        engine::Node* node = follow.unit.Get();
        if (!node) continue;
        glm::vec3 angles = node->EulerAngles();
        const int i = static_cast<int>(follow.axis);
        // With this node at 50, its rest angle 20 and the unit's rest angle 5, the unit is set to
        // 35.
        angles[i] = own[static_cast<int>(follow.axis)] - initRotation + follow.initRotation;
        node->SetEulerAngles(angles);
    }
}

}  // namespace TarnGame::StrategyGameKit
