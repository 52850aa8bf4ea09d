#pragma once

namespace TarnGame {

// Registers the components of the hero screen.
void RegisterHeroScreens();

}  // namespace TarnGame
