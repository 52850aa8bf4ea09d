/*
 * Converts effect kinds to names and back through a single table, so the two directions cannot
 * disagree.
 */
#include "game/services/ParticleType.h"

#include <array>

#include "engine/core/NameTable.h"

namespace TarnGame {
namespace {
using ParticleEntry = engine::NameEntry<ParticleType>;
// A new kind needs an entry here as well as in the enum; without one AsString gives an empty name
// and Parse cannot find it. The array takes its size from this list, so a forgotten entry still
// compiles. Flame_blasting_l ends in a letter, not the digit 1.
constexpr std::array kParticleNames{
    ParticleEntry{ParticleType::base_explode, "base_explode"},
    ParticleEntry{ParticleType::Physical_feedback_black_blood_1, "Physical_feedback_black_blood_1"},
    ParticleEntry{ParticleType::Broken_heart_1, "Broken_heart_1"},
    ParticleEntry{ParticleType::Flame_blasting, "Flame_blasting"},
    ParticleEntry{ParticleType::Shell_feedback, "Shell_feedback"},
    ParticleEntry{ParticleType::Fire_dragon_flame_explosion, "Fire_dragon_flame_explosion"},
    ParticleEntry{ParticleType::Bomb_man_s_feedback, "Bomb_man_s_feedback"},
    ParticleEntry{ParticleType::Broken_ice, "Broken_ice"},
    ParticleEntry{ParticleType::Fire_explosion, "Fire_explosion"},
    ParticleEntry{ParticleType::Fire_explosion_1, "Fire_explosion_1"},
    ParticleEntry{ParticleType::Fire_explosion_3, "Fire_explosion_3"},
    ParticleEntry{ParticleType::bomber_blew_up, "bomber_blew_up"},
    ParticleEntry{ParticleType::Mars_feedback_1, "Mars_feedback_1"},
    ParticleEntry{ParticleType::Ice_explosion, "Ice_explosion"},
    ParticleEntry{ParticleType::Flame_blasting_l, "Flame_blasting_l"},
    ParticleEntry{ParticleType::Flame_blasting_2, "Flame_blasting_2"},
    ParticleEntry{ParticleType::HomeSceneUnlockCharacter, "HomeSceneUnlockCharacter"},
    ParticleEntry{ParticleType::Max, "Max"},
};
}  // namespace

// The names are string literals, so a returned view stays valid for the whole run.
std::string_view ParticleTypeExtensions::AsString(ParticleType type) {
    return engine::NameIn(kParticleNames, type).value_or(std::string_view());
}

// "Max" is in the table too and parses to 999, so a result is not necessarily a playable effect.
std::optional<ParticleType> ParticleTypeExtensions::Parse(std::string_view name) {
    return engine::ValueIn(kParticleNames, name);
}

}  // namespace TarnGame
