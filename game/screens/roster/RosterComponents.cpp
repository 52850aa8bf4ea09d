/*
 * Ties the names by which templates ask for the roster's components and dialogs to their C++
 * types, in a single call. Each string is the key a template is matched by, so renaming one here
 * means renaming it in the templates too.
 */
#include "game/screens/roster/RosterComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/screens/roster/PlayerScrollHelper.h"
#include "game/screens/roster/StageModelGraphic.h"
#include "game/screens/roster/UnitDialogs.h"

namespace TarnGame {

void RegisterRosterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PlayerScrollHelper>("PlayerScrollHelper");
    ComponentRegistry::Register<CharacterSelectItem>("CharacterSelectItem");
    ComponentRegistry::Register<StageModelGraphic>("StageModelGraphic");
    ComponentRegistry::Register<UnlockPlayerView>("UnlockPlayerView");
    ComponentRegistry::Register<UpgradePlayerView>("UpgradePlayerView");
    ComponentRegistry::Register<UpgradeCoreView>("UpgradeCoreView");
}

}  // namespace TarnGame
