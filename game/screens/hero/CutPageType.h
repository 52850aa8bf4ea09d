#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace TarnGame {

// The hero screen's two pages: the bows and the outfits.
enum class CutPageType : std::int32_t { Weapon = 0, Equip = 1 };

// "LV." and the level of a gear record: its id's last two digits plus one ("1104" is LV.5).
std::string GearLevelText(std::string_view id);

}  // namespace TarnGame
