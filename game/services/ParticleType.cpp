#include "game/services/ParticleType.h"

#include <array>
#include <utility>

namespace TarnGame {
namespace {
using Entry = std::pair<ParticleType, std::string_view>;
constexpr std::array kNames{
    Entry{ParticleType::base_explode, "base_explode"},
    Entry{ParticleType::Physical_feedback_black_blood_1, "Physical_feedback_black_blood_1"},
    Entry{ParticleType::Broken_heart_1, "Broken_heart_1"},
    Entry{ParticleType::Flame_blasting, "Flame_blasting"},
    Entry{ParticleType::Shell_feedback, "Shell_feedback"},
    Entry{ParticleType::Fire_dragon_flame_explosion, "Fire_dragon_flame_explosion"},
    Entry{ParticleType::Bomb_man_s_feedback, "Bomb_man_s_feedback"},
    Entry{ParticleType::Broken_ice, "Broken_ice"},
    Entry{ParticleType::Fire_explosion, "Fire_explosion"},
    Entry{ParticleType::Fire_explosion_1, "Fire_explosion_1"},
    Entry{ParticleType::Fire_explosion_3, "Fire_explosion_3"},
    Entry{ParticleType::bomber_blew_up, "bomber_blew_up"},
    Entry{ParticleType::Mars_feedback_1, "Mars_feedback_1"},
    Entry{ParticleType::Ice_explosion, "Ice_explosion"},
    Entry{ParticleType::Flame_blasting_l, "Flame_blasting_l"},
    Entry{ParticleType::Flame_blasting_2, "Flame_blasting_2"},
    Entry{ParticleType::HomeSceneUnlockCharacter, "HomeSceneUnlockCharacter"},
    Entry{ParticleType::Max, "Max"},
};
}  // namespace

std::string_view ParticleTypeExtensions::AsString(ParticleType type) {
    for (const Entry& entry : kNames)
        if (entry.first == type) return entry.second;
    return {};
}

std::optional<ParticleType> ParticleTypeExtensions::Parse(std::string_view name) {
    for (const Entry& entry : kNames)
        if (entry.second == name) return entry.first;
    return std::nullopt;
}

}  // namespace TarnGame
