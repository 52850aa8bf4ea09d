#pragma once
#include <cstdint>
#include <functional>

namespace TarnGame {

// The gold and diamonds picked up in this battle, as the drop manager counts them;
// the HUD's endless counters read them on CHANGE_GOLD and CHANGE_DIAMOND. Unset,
// the counters show 0.
struct BattleDrops {
    static inline std::function<std::int32_t()> gold;
    static inline std::function<std::int32_t()> diamond;
};

}  // namespace TarnGame
