/*
 * Adds the animation modules to an engine, teaches its resources to load animator controllers from
 * JSON, and ties template names to the component types.
 */
#include "engine/anim/Anim.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

void InstallAnim(Engine& engine) {
    engine.EmplaceModule<Tweens>();
    engine.EmplaceModule<Animators>();
    engine.EmplaceModule<Particles>();
    // Resources must be installed before this runs, or controllers get no loader.
    if (Resources* resources = engine.GetModule<Resources>()) {
        resources->RegisterLoader<AnimatorController>([](Resources& r, const std::string& path) -> std::shared_ptr<Asset> {
            const auto file = r.FindFile(path, {".json"});
            // Null reports a missing file; Animator::Read then fails the template field with the
            // path.
            if (file.empty()) return nullptr;
            return AnimatorController::FromJson(Resources::ReadJsonFile(file), file.string());
        });
    }
}

void RegisterAnimComponents() {
    ComponentRegistry::Register<TweenAnimation>("TweenAnimation");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
