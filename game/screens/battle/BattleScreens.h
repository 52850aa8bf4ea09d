#pragma once

namespace TarnGame {

// Registers the battle screens' components and gives the battle flow its screens:
// the fight HUD (or the test panel) and the first-battle tutorial.
void RegisterBattleScreens();

}  // namespace TarnGame
