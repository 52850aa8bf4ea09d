/*
 * Enters the combat components and buffs in the engine's ComponentRegistry, each class under a
 * string spelled like the class itself. One function makes the registrations in a row and keeps no
 * state of its own. It has to run before anything looks up one of these names in the registry.
 */
#include "game/combat/CombatComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/AIController.h"
#include "game/combat/AirborneMovements.h"
#include "game/combat/AnimationBridge.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/Character.h"
#include "game/combat/CharacterHurtBox.h"
#include "game/combat/DamageBox.h"
#include "game/combat/DamageMovement.h"
#include "game/combat/DeathEffects.h"
#include "game/combat/DeathMovement.h"
#include "game/combat/DodgeMovement.h"
#include "game/combat/GroundMovement.h"
#include "game/combat/IdleMovement.h"
#include "game/combat/Projectile.h"
#include "game/combat/RotationFollower.h"
#include "game/combat/WaistRotator.h"

namespace TarnGame::StrategyGameKit {

// A new combat component needs its header included above and a line here. The template argument
// picks the class and the string is its name; the compiler does not check that the two agree.
void RegisterCombatComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Character>("Character");
    ComponentRegistry::Register<IdleMovement>("IdleMovement");
    ComponentRegistry::Register<GroundMovement>("GroundMovement");
    ComponentRegistry::Register<PlayerMovement>("PlayerMovement");
    ComponentRegistry::Register<AttackMovement>("AttackMovement");
    ComponentRegistry::Register<DodgeMovement>("DodgeMovement");
    ComponentRegistry::Register<AnimationBridge>("AnimationBridge");
    // Registering gives the class its name but no owner; a hurt box still needs its character set
    // before it reacts to hits.
    ComponentRegistry::Register<CharacterHurtBox>("CharacterHurtBox");
    ComponentRegistry::Register<DamageBox>("DamageBox");
    ComponentRegistry::Register<Projectile>("Projectile");
    ComponentRegistry::Register<AIController>("AIController");
    ComponentRegistry::Register<DamageMovement>("DamageMovement");
    ComponentRegistry::Register<DeathMovement>("DeathMovement");
    ComponentRegistry::Register<BlastUpMovement>("BlastUpMovement");
    ComponentRegistry::Register<StandUpMovement>("StandUpMovement");
    ComponentRegistry::Register<AirMovement>("AirMovement");
    // The string repeats the class's spelling letter for letter, so a rename has to change both.
    ComponentRegistry::Register<DeathPartcileSelector>("DeathPartcileSelector");
    ComponentRegistry::Register<DeathRagdoll2D>("DeathRagdoll2D");
    ComponentRegistry::Register<HurtFlashEffect>("HurtFlashEffect");
    ComponentRegistry::Register<WaistRotator>("WaistRotator");
    ComponentRegistry::Register<RotationFollower>("RotationFollower");
    // Buffs are added by damage boxes at run time; registered so they have their names.
    ComponentRegistry::Register<Buff_Rush>("Buff_Rush");
    ComponentRegistry::Register<Buff_FinalDamageChange_Distance>("Buff_FinalDamageChange_Distance");
    ComponentRegistry::Register<Buff_FinalDamageChange_Time>("Buff_FinalDamageChange_Time");
    ComponentRegistry::Register<Buff_Cure>("Buff_Cure");
    // The hurt box finds this buff by its Kind() in the attacker's buffList, not by the name given
    // here.
    ComponentRegistry::Register<Buff_FirstAttackAward>("Buff_FirstAttackAward");
    ComponentRegistry::Register<Buff_CallSkeleton>("Buff_CallSkeleton");
    ComponentRegistry::Register<Buff_SuperArmor>("Buff_SuperArmor");
    ComponentRegistry::Register<Buff_PassThrough>("Buff_PassThrough");
    ComponentRegistry::Register<Buff_SlowDown>("Buff_SlowDown");
    // The health bar belongs to the battle screens, but every unit template carries it.
}

}  // namespace TarnGame::StrategyGameKit
