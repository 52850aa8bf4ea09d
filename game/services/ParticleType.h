#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace TarnGame {

// The game's effect vocabulary; records refer to effects by these values.
enum class ParticleType : std::int32_t {
    base_explode = 0,
    Physical_feedback_black_blood_1 = 1,
    Broken_heart_1 = 2,
    Flame_blasting = 3,
    Shell_feedback = 4,
    Fire_dragon_flame_explosion = 5,
    Bomb_man_s_feedback = 6,
    Broken_ice = 7,
    Fire_explosion = 8,
    Fire_explosion_1 = 9,
    Fire_explosion_3 = 10,
    bomber_blew_up = 11,
    Mars_feedback_1 = 12,
    Ice_explosion = 13,
    Flame_blasting_l = 14,
    Flame_blasting_2 = 15,
    HomeSceneUnlockCharacter = 16,
    Max = 999,
};

class ParticleTypeExtensions {
public:
    // The value's name (5 → "Fire_dragon_flame_explosion"); empty for a value the list lacks.
    static std::string_view AsString(ParticleType type);
    static std::optional<ParticleType> Parse(std::string_view name);
};

}  // namespace TarnGame
