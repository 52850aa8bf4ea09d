#pragma once

namespace TarnGame::StrategyGameKit {

// Registers the combat kit's template component types by their class names:
// Character, IdleMovement, GroundMovement, PlayerMovement, AttackMovement,
// DodgeMovement, AnimationBridge, CharacterHurtBox, DamageBox, Projectile, AIController,
// the hit, death and airborne movements, the death effects and every buff kind.
void RegisterCombatComponents();

}  // namespace TarnGame::StrategyGameKit
