/*
 * Fixes the 32-bit values for teams, character states and hit colliders; each number is written
 * out, so reordering the lines changes no value.
 */
#pragma once
#include <cstdint>

namespace TarnGame::StrategyGameKit {

enum class TeamType : std::int32_t { Player = 0, Opponent = 1 };

enum class CharacterState : std::int32_t {
    IDLE_FIGHT = 0,
    IDLE_FREE = 1,
    GROUND = 2,
    AIR = 3,
    DAMAGED = 4,
    DEAD = 5,
    BEATUP = 6,
    STANDUP = 7,
    ATTACK = 8,
    DODGE = 9,
    Recycle = 10
};

// Which collider a hit landed on.
enum class HurtPosition : std::int32_t { Head = 0, Body = 1 };

}  // namespace TarnGame::StrategyGameKit
