/*
 * Plays animations on a skeleton and feeds its mesh to a renderer. Initialize loads the data and
 * builds the skeleton; after that Update advances the tracks and poses, and LateUpdate marks the
 * mesh stale. Pose has two paths: with listeners it applies everything at once and raises
 * UpdateLocal, UpdateWorld and UpdateComplete in that order; without them it applies the slots and
 * leaves the bones pending. PoseBones settles that debt, and the skeleton getters and RefillMesh
 * call it before bones are read.
 */
#include "skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace skeleton {

// The pending pose is copied along with the skeleton, since the copied bones may still be waiting
// for it. Listeners are not copied.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : engine::ComponentT<SkeletonAnimation>(other),
      skeletonDataPath_(other.skeletonDataPath_),
      initialSkinName_(other.initialSkinName_),
      animationName_(other.animationName_),
      loop_(other.loop_),
      timeScale_(other.timeScale_),
      tint_(other.tint_),
      data_(other.data_),
      skeleton_(other.skeleton_),
      pending_(other.pending_),
      state_(other.state_),
      texture_(other.texture_) {}  // the copy finds its own renderer

void SkeletonAnimation::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    // The old skeleton goes first, so an empty path or a failed load leaves none, which the other
    // methods test for. The pending pose goes with it, as it was recorded for that skeleton.
    skeleton_.reset();
    pending_ = {};
    state_.ClearTracks();
    state_.DrainEvents();
    if (skeletonDataPath_.empty()) return;
    data_ = engine::Resources::Get().Load<SkeletonData>(skeletonDataPath_);
    if (!data_) return;
    skeleton_.emplace(data_);
    if (!data_->image.empty()) {
        texture_ = engine::Resources::Get().Load<engine::Texture>(data_->image);
        if (!texture_) engine::Log::Warning("skeleton " + skeletonDataPath_ + ": image '" + data_->image + "' not found");
    }
    if (!initialSkinName_.empty() && !skeleton_->SetSkin(initialSkinName_))
        engine::Log::Warning("skeleton " + skeletonDataPath_ + " has no skin '" + initialSkinName_ + "'");
    skeleton_->SetSlotsToSetupPose();
    if (!animationName_.empty()) state_.SetAnimation(*data_, animationName_, loop_);
    Pose();
    MarkMeshStale();
}

void SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
    animationName_ = std::string(name);
    loop_ = loop;
    // Without data the name and loop flag are just remembered, and Initialize starts the animation
    // later.
    if (data_) state_.SetAnimation(*data_, name, loop);
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    const TrackEntry* current = state_.Current();
    // Asking for the animation that already plays with the same loop flag leaves it running
    // instead of restarting it.
    if (current && current->animation->name == name && current->loop == loop_) return;
    if (name.empty()) {
        ClearTracks();
        return;
    }
    SetAnimation(name, loop_);
}

float SkeletonAnimation::CurrentDuration() const {
    const TrackEntry* current = state_.Current();
    return current ? current->Duration() : 0.0f;
}

void SkeletonAnimation::ClearTracks() {
    animationName_.clear();
    state_.ClearTracks();
}

void SkeletonAnimation::ApplyCurrent() { Pose(); }

void SkeletonAnimation::SetInitialSkinName(std::string name) {
    initialSkinName_ = std::move(name);
    if (skeleton_) SetSkin(initialSkinName_);
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!skeleton_) return false;
    if (skeleton_->SetSkin(name)) return true;
    engine::Log::Warning("skeleton " + skeletonDataPath_ + " has no skin '" + std::string(name) + "'");
    return false;
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    if (skeleton_) skeleton_->SetSlotsToSetupPose();
}

Skeleton* SkeletonAnimation::GetSkeleton() {
    PoseBones();
    return skeleton_ ? &*skeleton_ : nullptr;
}

const Skeleton* SkeletonAnimation::GetSkeleton() const {
    PoseBones();
    return skeleton_ ? &*skeleton_ : nullptr;
}

Bone* SkeletonAnimation::FindBone(std::string_view name) {
    Skeleton* skeleton = GetSkeleton();
    return skeleton ? skeleton->FindBone(name) : nullptr;
}

// Uses the matrices as they stand: the bone should come from GetSkeleton or FindBone, which settle
// a pending pose first.
glm::vec3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    const engine::Node* node = GetNode();
    const glm::vec3 local(bone.worldX, bone.worldY, 0.0f);
    return node ? node->TransformPoint(local) : local;
}

glm::vec3 SkeletonAnimation::BoneWorldPosition(std::string_view name) const {
    const Skeleton* skeleton = GetSkeleton();
    const Bone* bone = skeleton ? skeleton->FindBone(name) : nullptr;
    if (bone) return BoneWorldPosition(*bone);
    return GetNode() ? GetNode()->Position() : glm::vec3(0.0f);
}

glm::vec2 SkeletonAnimation::SkeletonToWorldDirection(glm::vec2 direction) const {
    const engine::Node* node = GetNode();
    if (!node) return direction;
    // Through the whole matrix: a mirrored node mirrors directions too.
    const glm::vec3 d = glm::mat3(node->LocalToWorld()) * glm::vec3(direction, 0.0f);
    return {d.x, d.y};
}

glm::vec2 SkeletonAnimation::WorldToSkeletonPoint(glm::vec3 world) const {
    const engine::Node* node = GetNode();
    const glm::vec3 p = node ? node->InverseTransformPoint(world) : world;
    return {p.x, p.y};
}

float SkeletonAnimation::BoneWorldRotation(const Bone& bone) const {
    const glm::vec2 d = SkeletonToWorldDirection({bone.a, bone.c});
    return glm::degrees(std::atan2(d.y, d.x));
}

void SkeletonAnimation::Pose() {
    if (!skeleton_) return;
    if (NothingListens()) {
        // Slots now, as they were; the bones at the first read, from this moment's
        // animation and time (whatever starts in between).
        if (const Animation* animation = state_.ApplySlots(*skeleton_)) {
            pending_.animation = animation;
            // The time is recorded now because the tracks may advance before the bones are read.
            pending_.time = state_.Current()->AnimationTime();
        }
        // Raised even without an animation, so the next read still recomputes the matrices from
        // the local values.
        pending_.stale = true;
        return;
    }
    // A pending pose must be settled first: left stale, it would overwrite the new bones as soon
    // as a listener called GetSkeleton.
    PoseBones();
    state_.Apply(*skeleton_);
    UpdateLocal.Invoke(*this);
    // Local changes made in UpdateLocal enter these matrices; those made in UpdateWorld do not,
    // unless the listener recomputes them.
    skeleton_->UpdateWorldTransform();
    UpdateWorld.Invoke(*this);
    UpdateComplete.Invoke(*this);
}

// Pose sets the stale flag after its skeleton check and Initialize resets it with the skeleton, so
// skeleton_ is used here without a test.
void SkeletonAnimation::PoseBones() const {
    if (!pending_.stale) return;
    pending_.stale = false;
    if (const Animation* animation = pending_.animation) {
        // Starts from the setup pose, so values the animation does not set are not left over from
        // an earlier pose.
        skeleton_->SetBonesToSetupPose();
        animation->ApplyBones(*skeleton_, pending_.time);
        pending_.animation = nullptr;
    }
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Step(float delta) {
    if (!skeleton_) return;
    // At a timeScale of 0.5 a frame of 0.02 s advances the tracks by 0.01 s.
    state_.Update(delta * timeScale_);
    Pose();
    state_.DrainEvents();
}

engine::MeshRenderer* SkeletonAnimation::Renderer() {
    engine::MeshRenderer* renderer = renderer_.Get();
    if (!renderer || renderer->GetNode() != GetNode()) {
        renderer = GetComponent<engine::MeshRenderer>();
        renderer_ = renderer;
    }
    return renderer;
}

void SkeletonAnimation::FillMesh() {
    // MarkMeshStale also looks up renderer_, so it comes before the refresh that uses it.
    MarkMeshStale();
    if (engine::MeshRenderer* renderer = renderer_.Get()) renderer->Refresh();
}

void SkeletonAnimation::MarkMeshStale() {
    if (!skeleton_ || !GetNode()) return;
    if (engine::MeshRenderer* renderer = Renderer()) renderer->MarkStale(*this, *this);
}

void SkeletonAnimation::RefillMesh(engine::MeshRenderer& renderer, std::vector<engine::MeshVertex>& vertices,
                                   std::vector<int>& indices) {
    if (!skeleton_) return;
    PoseBones();
    if (renderer.GetTexture() != texture_) renderer.SetTexture(texture_);
    AppendSkeletonMesh(*skeleton_, tint_, vertices, indices);
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::Update() { Step(engine::Time::DeltaTime()); }

// The second Pose reuses the time Step reached, so the animation does not advance, but the events
// fire again: listeners run twice in such a frame and should not accumulate changes.
void SkeletonAnimation::LateUpdate() {
    // Bones overridden during this frame's updates show in this frame's picture.
    if (!UpdateLocal.Empty() || !UpdateWorld.Empty()) Pose();
    MarkMeshStale();
}

void SkeletonAnimation::OnDestroy() {
    // A renderer that outlives its skeleton keeps showing the last pose: it takes its
    // own copy, which it only needs now.
    engine::MeshRenderer* renderer = renderer_.Get();
    // Skipped when the renderer or the whole node is going too, as there is no picture left to
    // keep.
    if (renderer && !renderer->IsDestroying() && !GetNode()->IsDestroying()) renderer->Refresh();
}

// Fields left out keep their present values. Nothing is loaded here; Initialize uses the values
// later.
void SkeletonAnimation::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    skeletonDataPath_ = reader.Get<std::string>(fields, "skeletonData", skeletonDataPath_);
    initialSkinName_ = reader.Get<std::string>(fields, "initialSkinName", initialSkinName_);
    animationName_ = reader.Get<std::string>(fields, "animationName", animationName_);
    loop_ = reader.Get<bool>(fields, "loop", loop_);
    timeScale_ = reader.Get<float>(fields, "timeScale", timeScale_);
    tint_.fillColor = reader.Color(fields, "fillColor", tint_.fillColor);
    tint_.fillPhase = reader.Get<float>(fields, "fillPhase", tint_.fillPhase);
}

}  // namespace skeleton
