/*
 * Enters two component classes in the engine's registry under text names that match their class
 * names exactly.
 */
#include "game/screens/hero/HeroScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/hero/ModelGraphic.h"
#include "game/screens/hero/PlayerInformationView.h"

namespace TarnGame {

void RegisterHeroScreens() {
    engine::ComponentRegistry::Register<PlayerInformationView>("PlayerInformationView");
    engine::ComponentRegistry::Register<ModelGraphic>("ModelGraphic");
}

}  // namespace TarnGame
