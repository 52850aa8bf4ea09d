/*
 * Gathers the start-up of the whole game in two functions: one registers the component and data
 * asset types of the engine, the skeleton runtime and the game, the other installs the services on
 * an engine. The types must be registered before content that names them is loaded. Within the
 * second function some steps use the result of earlier ones, so its order matters.
 */
#include "game/framework/GameSetup.h"

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/data/DataAssets.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/FrameworkComponents.h"
#include "game/screens/battle/BattleScreens.h"
#include "game/screens/hero/HeroScreens.h"
#include "game/screens/home/HomeScreens.h"
#include "game/screens/roster/RosterComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/ui/UiComponents.h"
#include "skeleton/RagdollWorld.h"
#include "skeleton/SkeletonModule.h"

namespace TarnGame {

void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    skeleton::RegisterSkeletonComponents();
    RegisterFrameworkComponents();
    RegisterFrameworkDataAssets();
    RegisterServicesComponents();
    StrategyGameKit::RegisterCombatComponents();
    RegisterBattleComponents();
    RegisterDataAssets();
    RegisterUiFrameworkComponents();
    RegisterBattleScreens();
    RegisterHomeScreens();
    RegisterRosterComponents();
    RegisterHeroScreens();
}

void InstallGameServices(engine::Engine& engine, const engine::PlatformOptions& platform) {
    // Read once and passed to both the renderer and the audio, so the two agree on whether the
    // engine is headless.
    const bool headless = engine.Config().headless;
    ResetUiFramework();
    engine::InstallPlatform(engine, platform);
    // The data asset loader is added as soon as the resources exist, so it is in place for every
    // service installed after it.
    InstallDataAssetLoader(engine::InstallResources(engine));
    // Has to come before the ragdoll module below, whose constructor is given this physics world.
    engine::InstallPhysics(engine);
    // Ragdolls fall in the physics world, onto the same ground as everything else.
    engine.EmplaceModule<skeleton::RagdollWorld>(engine::Physics::Get().World());
    engine::InstallRender(engine, headless);
    engine::InstallUi(engine);
    engine::InstallAudio(engine, headless);
    engine::InstallAnim(engine);
    skeleton::InstallSkeleton(engine);
}

}  // namespace TarnGame
