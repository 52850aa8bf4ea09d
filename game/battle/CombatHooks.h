#pragma once

namespace TarnGame {

// Connects the combat rules to the battle that hosts them: skeleton summons are
// created by the unit loader, endless kills are counted by the battle manager,
// and the hero's death takes his walking and aiming controllers away.
// Idempotent; called with the battle's component registration.
void InstallCombatHooks();

}  // namespace TarnGame
