#pragma once

namespace engine {

class Engine;

// Adds the tween, animator and particle modules.
void InstallAnim(Engine& engine);
// Registers TweenAnimation, Animator and ParticleSystem for templates.
void RegisterAnimComponents();

}  // namespace engine
