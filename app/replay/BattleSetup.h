#pragma once
#include <nlohmann/json.hpp>

namespace app {

// The player's side of a battle, as it stands when the battle is set up: the
// profile (currencies, progress, gear), every unit's level and ownership, and the
// preference store (the line-up, the tutorial flag, the settings).
nlohmann::json CaptureBattleSetup();
// Makes the running game's profile, units and preferences those of `setup`, writing
// them as the game writes them (a replay does this in a folder of its own). Throws
// ReplayError for a setup that does not fit the game's tables.
void RestoreBattleSetup(const nlohmann::json& setup);

}  // namespace app
