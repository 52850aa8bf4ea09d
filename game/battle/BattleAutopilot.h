#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace TarnGame {

class CharacterData;

// Plays the player's side of a battle for automated and unattended runs: every
// `decisionInterval` seconds of game time it presses the summon of the next unit
// of the line-up, in line-up order, waiting until the energy covers it. It presses
// nothing once the battle is decided. Added to the battle manager's node by
// `bowstand --autoplay`; it dies with the battle scene, and so do its squads.
class BattleAutopilot : public engine::ComponentT<BattleAutopilot> {
public:
    BattleAutopilot() = default;
    BattleAutopilot(const BattleAutopilot& other)
        : engine::ComponentT<BattleAutopilot>(other), decisionInterval(other.decisionInterval) {}

    void Start() override;

    float decisionInterval = 0.5f;

    // How many squads it has sent so far.
    std::size_t Summoned() const { return summoned_; }

private:
    engine::Sequence Play();
    // The line-up's unit records; ids the unit table lacks are reported and left out.
    void TakeLineUp();
    void PressNext();

    std::vector<std::shared_ptr<CharacterData>> lineUp_;
    std::size_t next_ = 0;
    std::size_t summoned_ = 0;
};

}  // namespace TarnGame
