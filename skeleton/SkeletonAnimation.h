#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonMesh.h"

namespace engine {
class Texture;
}  // namespace engine

namespace skeleton {

// Plays a skeleton's animations on its node and draws it through the node's
// MeshRenderer. Each frame: advance the animation by the scaled frame time, pose
// the bones (with the bones other components override), deliver the animation's
// events, and after LateUpdate's changes mark the mesh stale: it is filled from
// the final pose only when something draws or reads it, so headless frames
// without a picture skip the work. When no component listens to the pose, the
// bones wait too: they take the pose of the last Pose call the first time
// anything reads the skeleton (a launch point, the mesh, a ragdoll's fall), so a
// crowd nobody looks at costs only its slots' keys.
//
// Template fields: "skeletonData" (resource path, "Skeleton/Name"), "initialSkinName",
// "animationName", "loop", "timeScale", "fillColor", "fillPhase".
class SkeletonAnimation : public engine::ComponentT<SkeletonAnimation>, public engine::MeshSource {
public:
    // Raised while posing: after the animation is applied (components that drive
    // bones' local values), after world transforms (the ragdoll), and once the
    // pose is final (components that follow bones).
    engine::Event<SkeletonAnimation&> UpdateLocal;
    engine::Event<SkeletonAnimation&> UpdateWorld;
    engine::Event<SkeletonAnimation&> UpdateComplete;

    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& other);

    // Loads the data and sets up skin and animation; again from scratch when `overwrite`.
    // Without data (none named, or not found) the component stays empty and inert.
    void Initialize(bool overwrite = false);
    bool Valid() const { return skeleton_.has_value(); }

    const std::string& SkeletonDataPath() const { return skeletonDataPath_; }
    void SetSkeletonDataPath(std::string path) { skeletonDataPath_ = std::move(path); }
    // The skeleton with its bones posed. A Bone reached through it holds that pose
    // until the next frame's update; read it again through the skeleton after that.
    Skeleton* GetSkeleton();
    const Skeleton* GetSkeleton() const;
    AnimationState& GetAnimationState() { return state_; }

    // Starts `name` on track 0 from its beginning, replacing the current one.
    void SetAnimation(std::string_view name, bool loop);
    // The name the player shows; setting the name of the animation already
    // playing, with the same loop flag, leaves it running.
    const std::string& AnimationName() const { return animationName_; }
    void SetAnimationName(std::string_view name);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Length of the animation current on track 0, 0 when none.
    float CurrentDuration() const;
    // Stops every animation; the pose stays.
    void ClearTracks();
    // Poses the skeleton again for the current time (after a skin change or a reset).
    void ApplyCurrent();

    const std::string& InitialSkinName() const { return initialSkinName_; }
    // Also switches the skin now when the skeleton exists.
    void SetInitialSkinName(std::string name);
    // False, with a warning, when the skeleton has no such skin.
    bool SetSkin(std::string_view name);
    void SetSlotsToSetupPose();

    Bone* FindBone(std::string_view name);
    // A bone's position in the engine's world space (through the node's transform).
    glm::vec3 BoneWorldPosition(const Bone& bone) const;
    // The node's own position when the bone does not exist.
    glm::vec3 BoneWorldPosition(std::string_view name) const;
    // A bone's x-axis angle in the engine's world, degrees about z.
    float BoneWorldRotation(const Bone& bone) const;
    // World direction of a direction given in skeleton space.
    glm::vec2 SkeletonToWorldDirection(glm::vec2 direction) const;
    glm::vec2 WorldToSkeletonPoint(glm::vec3 world) const;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    const glm::vec4& FillColor() const { return tint_.fillColor; }
    void SetFillColor(const glm::vec4& color) { tint_.fillColor = color; }
    float FillPhase() const { return tint_.fillPhase; }
    void SetFillPhase(float phase) { tint_.fillPhase = phase; }

    // Advances the animation by `delta` seconds and poses (Update does this with the frame time).
    void Step(float delta);
    // Poses the bones for the current state without advancing time.
    void Pose();
    // Writes the current pose into the MeshRenderer on this node now, if there is one.
    void FillMesh();
    // The renderer will refill itself from the pose when it is next drawn or read.
    void MarkMeshStale();
    void RefillMesh(engine::MeshRenderer& renderer, std::vector<engine::MeshVertex>& vertices,
                    std::vector<int>& indices) override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

private:
    // The bones' half of the last pose, left for the first read (see the class comment).
    struct PendingBones {
        bool stale = false;
        const Animation* animation = nullptr;  // null: the bones keep their local values
        float time = 0.0f;
    };

    engine::MeshRenderer* Renderer();
    bool NothingListens() const { return UpdateLocal.Empty() && UpdateWorld.Empty() && UpdateComplete.Empty(); }
    // Poses the bones the last Pose left pending, if any.
    void PoseBones() const;

    std::string skeletonDataPath_;
    std::string initialSkinName_ = "default";
    std::string animationName_;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    MeshTint tint_;

    std::shared_ptr<const SkeletonData> data_;
    mutable std::optional<Skeleton> skeleton_;  // reading it may pose its bones
    mutable PendingBones pending_;
    AnimationState state_;
    std::shared_ptr<engine::Texture> texture_;
    engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace skeleton
