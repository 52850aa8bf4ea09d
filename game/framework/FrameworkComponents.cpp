/*
 * Connects the type names used in data to the C++ classes of the framework and the global
 * services. Components go into the engine's ComponentRegistry, while the data asset goes into
 * DataAssetTypes, the table the JSON loader consults.
 */
#include "game/framework/FrameworkComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/framework/ClaimTimerHelper.h"
#include "game/framework/PoolObject.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/TarnGameData.h"
#include "game/framework/TarnGameFramework.h"
#include "game/framework/TimeManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/PluginManager.h"
#include "game/services/SMSceneManager.h"

namespace TarnGame {

void RegisterFrameworkComponents() {
    using engine::ComponentRegistry;
    // These strings are what templates refer to, so renaming one means changing the data that uses
    // it.
    ComponentRegistry::Register<TarnGameFramework>("TarnGameFramework");
    ComponentRegistry::Register<TimeManager>("TimeManager");
    ComponentRegistry::Register<ClaimTimerHelper>("ClaimTimerHelper");
    ComponentRegistry::Register<PoolObject>("PoolObject");
    ComponentRegistry::Register<ResourceManager>("ResourceManager");
    ComponentRegistry::Register<AudioManager>("AudioManager");
    ComponentRegistry::Register<ParticleManager>("ParticleManager");
    ComponentRegistry::Register<SMSceneManager>("SMSceneManager");
    ComponentRegistry::Register<PluginManager>("PluginManager");
}

// Until this has run, loading a file whose type is "TarnGameData" ends in the loader's
// unknown-type error.
void RegisterFrameworkDataAssets() { DataAssetTypes::Register<TarnGameData>("TarnGameData"); }

}  // namespace TarnGame
