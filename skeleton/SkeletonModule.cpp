/*
 * Connects the skeleton runtime to the engine: component types by template name, a loader for
 * skeleton assets, and a ragdoll world. InstallSkeleton does the last two and needs the resources
 * module in place first. It does not register the components, which takes a separate call to
 * RegisterSkeletonComponents.
 */
#include "skeleton/SkeletonModule.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "skeleton/BoneFollower.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/RagdollWorld.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/SkeletonRagdoll2D.h"
#include "skeleton/SkeletonUtility.h"

namespace skeleton {

void RegisterSkeletonComponents() {
    engine::ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    engine::ComponentRegistry::Register<BoneFollower>("BoneFollower");
    engine::ComponentRegistry::Register<SkeletonUtility>("SkeletonUtility");
    engine::ComponentRegistry::Register<SkeletonRagdoll2D>("SkeletonRagdoll2D");
}

void RegisterSkeletonLoader(engine::Resources& resources) {
    resources.RegisterLoader<SkeletonData>([](engine::Resources& r, const std::string& path) -> std::shared_ptr<engine::Asset> {
        const auto file = r.FindFile(path, {".json"});
        // A file that is not found gives null, while a fault inside a found file leaves
        // ReadSkeletonFile as an exception.
        if (file.empty()) return nullptr;
        return ReadSkeletonFile(file);
    });
}

void InstallSkeleton(engine::Engine& engine) {
    auto* resources = engine.GetModule<engine::Resources>();
    if (!resources) throw std::logic_error("install the resources module before the skeleton runtime");
    RegisterSkeletonLoader(*resources);
    if (!RagdollWorld::Find()) InstallRagdollWorld(engine);
}

}  // namespace skeleton
