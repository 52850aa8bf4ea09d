#pragma once

namespace TarnGame {

// Registers the battle screens' components and gives the battle flow its screens:
// the fight HUD (in the developer scene too) and the first-battle tutorial.
void RegisterBattleScreens();

}  // namespace TarnGame
