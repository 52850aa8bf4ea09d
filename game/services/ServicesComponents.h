#pragma once

namespace TarnGame {

// Registers the component types of the services and of the offline SDK stand-ins
// that templates name: ParticlePoolObject, BloodParticleManager,
// ParticleShowController, AdOverlay, LeaderboardScreen.
void RegisterServicesComponents();

}  // namespace TarnGame
