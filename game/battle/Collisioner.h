#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/CharacterEnums.h"

namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

// Body contact on a unit's body collider: when the bodies of a player unit and an
// opponent first touch, each is nudged back toward its own side, and the hero is
// pushed back harder and kept from walking on his next frame.
class Collisioner : public engine::ComponentT<Collisioner> {
public:
    // The physics layers of the two teams' units, by name from the project settings.
    static int PlayerLayer();
    static int EnemyLayer();

    Collisioner() = default;
    Collisioner(const Collisioner& other) : engine::ComponentT<Collisioner>(other), pushRate(other.pushRate) {}

    // Takes the unit above, its team and layer, and lists this collider with the
    // unit's contact colliders. Run again for every life of a pooled unit, whose
    // set-up empties that list.
    void Enlist();
    // Enlists every body-contact collider of `unit`.
    static void EnlistAll(StrategyGameKit::Character& unit);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    engine::Ref<StrategyGameKit::Character> character;
    StrategyGameKit::TeamType teamType = StrategyGameKit::TeamType::Player;
    float pushRate = 5.0f;
};

}  // namespace TarnGame
