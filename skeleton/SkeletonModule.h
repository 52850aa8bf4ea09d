#pragma once

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace skeleton {

// Registers SkeletonAnimation, BoneFollower, SkeletonUtility and SkeletonRagdoll2D
// under those names for templates.
void RegisterSkeletonComponents();
// Lets Resources load skeletons: Load<skeleton::SkeletonData>("Skeleton/Name")
// reads Resources/Skeleton/Name.json.
void RegisterSkeletonLoader(engine::Resources& resources);
// The loader and, unless the engine has one already, a ragdoll world of its own
// (install a RagdollWorld over the engine's physics world first to share that one).
void InstallSkeleton(engine::Engine& engine);

}  // namespace skeleton
