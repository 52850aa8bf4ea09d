#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

class CharacterData;

// Plays the player's side of a battle for automated and unattended runs: every
// `decisionInterval` seconds of game time it taps the fight screen's summon button
// of the next unit of the line-up, in line-up order, waiting until the energy covers it. It presses
// nothing once the battle is decided. It also draws the hero's bow: each time the
// bow is full it looses an arrow, lobbed so that a full draw lands on the nearest
// living opponent (the opponent base only when no unit is left), and holds the
// drawn bow while that opponent is beyond the arrow's reach. Once the result is out
// it waits `nextBattleDelay` seconds and loads the battle scene again, as a player
// going on to the next battle would (never, when negative). Added to the battle
// manager's node by `bowstand --autoplay`; it dies with the battle scene, and so do its squads.
class BattleAutopilot : public engine::ComponentT<BattleAutopilot> {
public:
    BattleAutopilot() = default;
    BattleAutopilot(const BattleAutopilot& other)
        : engine::ComponentT<BattleAutopilot>(other),
          decisionInterval(other.decisionInterval),
          nextBattleDelay(other.nextBattleDelay) {}

    void Start() override;
    void Update() override;

    // The point to aim at, from `origin`, so that an arrow leaving at `speed` under
    // `gravity` (downward, positive) on the lower arc passes through `target`;
    // false when `target` is out of reach.
    static bool LobPoint(glm::vec3 origin, glm::vec3 target, float speed, float gravity, glm::vec3& aim);
    // The living opponent unit nearest to `from`; the opponent base when none is left.
    static StrategyGameKit::Character* NearestOpponent(glm::vec3 from);
    // Where the hero's bow would have to point, as drawn now, for the arrow to come down
    // on the nearest opponent: `origin` is the bow arm, `aim` a point on the line of the
    // shot. False when the hero cannot shoot or nothing is within reach.
    static bool ArcToNearest(StrategyGameKit::Character& hero, glm::vec3& origin, glm::vec3& aim);
    // The same for `target`, or, when it is null, the nearest opponent.
    static bool ArcTo(StrategyGameKit::Character& hero, StrategyGameKit::Character* target, glm::vec3& origin,
                      glm::vec3& aim);

    float decisionInterval = 0.5f;
    float nextBattleDelay = 3.0f;

    // How many squads it has sent so far, and how many arrows.
    std::size_t Summoned() const { return summoned_; }
    std::size_t Shots() const { return shots_; }

private:
    engine::Sequence Play();
    engine::Sequence PlayAgain();
    // The line-up's unit records; ids the unit table lacks are reported and left out.
    void TakeLineUp();
    void PressNext();
    // Taps the HUD's button of line-up entry `entry`, or presses its summon directly
    // when the HUD shows another bar (none, or a line-up cut to its size).
    bool Press(std::size_t entry);
    void DrawBow();

    std::vector<std::shared_ptr<CharacterData>> lineUp_;
    std::size_t next_ = 0;
    std::size_t summoned_ = 0;
    std::size_t shots_ = 0;
    // A shot is let go on the frame after the aim; until then the bow still reads as ready.
    bool releasing_ = false;
};

}  // namespace TarnGame
