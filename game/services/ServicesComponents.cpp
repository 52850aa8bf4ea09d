/*
 * Ties the component names that templates use to the C++ types behind them, with one registry call
 * for each type. Code elsewhere can then work with a template without knowing its concrete
 * components: SMSceneManager.cpp never names SMAnimationCross, it instantiates a template by path
 * and looks for a SceneTransition in it.
 */
#include "game/services/ServicesComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/sdk/AdOverlay.h"
#include "game/sdk/LeaderboardScreen.h"
#include "game/services/BackGroundManager.h"
#include "game/services/BgModelMove.h"
#include "game/services/BloodParticleManager.h"
#include "game/services/CameraMove.h"
#include "game/services/HomeSceneManager.h"
#include "game/services/ParticlePoolObject.h"
#include "game/services/ParticleShowController.h"
#include "game/services/SMAnimationCross.h"
#include "game/services/StartSceneView.h"

namespace TarnGame {

void RegisterServicesComponents() {
    using engine::ComponentRegistry;
    // The string is the key, separate from the class name: a class can be renamed freely, but a
    // changed string no longer matches templates that use the old one.
    ComponentRegistry::Register<ParticlePoolObject>("ParticlePoolObject");
    ComponentRegistry::Register<BloodParticleManager>("BloodParticleManager");
    ComponentRegistry::Register<ParticleShowController>("ParticleShowController");
    ComponentRegistry::Register<CameraMove>("CameraMove");
    ComponentRegistry::Register<SMAnimationCross>("SMAnimationCross");
    ComponentRegistry::Register<StartSceneView>("StartSceneView");
    ComponentRegistry::Register<BackGroundManager>("BackGroundManager");
    ComponentRegistry::Register<BgModelMove>("BgModelMove");
    ComponentRegistry::Register<HomeSceneManager>("HomeSceneManager");
    ComponentRegistry::Register<AdOverlay>("AdOverlay");
    ComponentRegistry::Register<LeaderboardScreen>("LeaderboardScreen");
}

}  // namespace TarnGame
