#pragma once
#include <cstdint>

namespace TarnGame {

// Movement class of a unit; decides spawn rows, depth scaling and who can hit it.
enum class CharacterType : std::int32_t { Magic = 0, Ground = 1, Sky = 2, Building = 3, Base = 4 };

// Bit sets of target classes and teams (damage boxes, projectiles, attacks).
enum class AttackTargetType : std::int32_t { ToSky = 1, ToGround = 2, ToBuilding = 4 };
enum class AttackTeamType : std::int32_t { ToAllTeammate = 1, ToAllOpponent = 2, ToSelf = 4 };

enum class DeathType : std::int32_t { ParticleAndAnimation = 0, PureAnimation = 1, RagDoll = 2 };
enum class AttackCountType : std::int32_t { One = 0, Range = 1 };
enum class GameCashType : std::int32_t { DIAMOND = 0, GOLD = 1 };
enum class EquipType : std::int32_t { Hat = 0, Cloth = 1 };
enum class GameMode : std::int32_t { MainMission = 0, Endless = 1 };

// Which kind of thing a priced record sells (read by the advert buttons).
enum class TarnGameObjectType : std::int32_t { CHARACTER = 0, CHARACTERGROW = 1, GUN = 2, EQUIPMENT = 3 };

// True when `bits` has any bit of `flag` (the bit-set enumerations are stored as int32).
template <class Flag>
constexpr bool HasBit(std::int32_t bits, Flag flag) {
    return (bits & static_cast<std::int32_t>(flag)) != 0;
}

}  // namespace TarnGame
