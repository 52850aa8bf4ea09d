#include "game/screens/hero/CutPageType.h"

#include <charconv>

namespace TarnGame {

std::string GearLevelText(std::string_view id) {
    const std::string_view digits = id.substr(id.size() < 2 ? 0 : id.size() - 2);
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // An id that does not end in digits has no level to show.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return "LV.";
    return "LV." + std::to_string(level + 1);
}

}  // namespace TarnGame
