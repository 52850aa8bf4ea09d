#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TarnGame::StrategyGameKit {

enum class Axis { X = 0, Y = 1, Z = 2 };

// A node that copies one rotation angle of the follower's node, offset by both rest angles.
struct RotationFollowUnit {
    RotationFollowUnit() = default;
    RotationFollowUnit(engine::Ref<engine::Node> node, float rest, StrategyGameKit::Axis around)
        : unit(std::move(node)), initRotation(rest), axis(around) {}

    engine::Ref<engine::Node> unit;
    float initRotation = 0.0f;
    StrategyGameKit::Axis axis = StrategyGameKit::Axis::Z;
};

// Makes other nodes turn with this one about one axis each: every frame a
// unit's angle about its axis becomes this node's angle less this node's rest
// angle plus the unit's own rest angle; its other angles stay.
class RotationFollower : public engine::ComponentT<RotationFollower> {
public:
    RotationFollower() = default;
    RotationFollower(const RotationFollower& other)
        : engine::ComponentT<RotationFollower>(other),
          initRotation(other.initRotation),
          axis(other.axis),
          RotationFollowUnitList(other.RotationFollowUnitList) {}

    void Update() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    float initRotation = 0.0f;
    StrategyGameKit::Axis axis = StrategyGameKit::Axis::Z;
    std::vector<RotationFollowUnit> RotationFollowUnitList;
};

}  // namespace TarnGame::StrategyGameKit
