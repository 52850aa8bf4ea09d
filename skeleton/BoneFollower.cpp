/*
 * Ties a node to one bone by listening to the events a SkeletonAnimation raises while posing.
 * Enabling subscribes and disabling unsubscribes. In Override mode OverrideBone runs on
 * UpdateLocal, before the world matrices are computed, so the rotation it writes is part of the
 * same pose. FollowNow runs on UpdateComplete, when the matrices are done, and copies the bone to
 * the node. Both reach the bone through GetBone, which caches its index.
 */
#include "skeleton/BoneFollower.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "skeleton/SkeletonAnimation.h"

namespace skeleton {
namespace {

float AngleOf(glm::vec2 d) { return glm::degrees(std::atan2(d.y, d.x)); }

// A world direction seen from inside `node` (its parent's frame when it has one).
glm::vec2 IntoParentFrame(const engine::Node& node, glm::vec3 worldDirection) {
    const engine::Node* parent = node.Parent();
    if (!parent) return {worldDirection.x, worldDirection.y};
    // Inverting the whole 3x3 part undoes the parent's scale and mirroring as well as its turn.
    // Under a parent turned 90 degrees, world (0, 1) comes out as (1, 0), an angle of 0.
    const glm::vec3 local = glm::inverse(glm::mat3(parent->LocalToWorld())) * worldDirection;
    return {local.x, local.y};
}

}  // namespace

// Copies the settings but not the subscription or the bone cache: a shared listener id would let
// the copy remove the original's listener. The copy subscribes for itself in OnEnable.
BoneFollower::BoneFollower(const BoneFollower& other)
    : engine::ComponentT<BoneFollower>(other),
      skeletonAnimation_(other.skeletonAnimation_),
      boneName_(other.boneName_),
      mode_(other.mode_),
      followPosition_(other.followPosition_),
      followRotation_(other.followRotation_),
      local_(other.local_) {}

void BoneFollower::SetSkeletonAnimation(SkeletonAnimation* animation) {
    Unsubscribe();
    skeletonAnimation_ = animation;
    boneIndex_ = -1;
    if (IsActiveAndEnabled()) Subscribe();
}

void BoneFollower::SetBoneName(std::string name) {
    boneName_ = std::move(name);
    boneIndex_ = -1;
}

void BoneFollower::SetMode(Mode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    if (subscribedTo_) {
        Unsubscribe();
        Subscribe();
    }
}

Bone* BoneFollower::GetBone() const {
    SkeletonAnimation* animation = skeletonAnimation_.Get();
    Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!skeleton) return nullptr;
    // An index is good just for the data it was looked up in. A name that was not found leaves -1,
    // so the next call searches again.
    if (boneData_ != &skeleton->Data() || boneIndex_ < 0) {
        boneIndex_ = skeleton->Data().FindBone(boneName_);
        boneData_ = &skeleton->Data();
        if (boneIndex_ < 0) return nullptr;
    }
    return &skeleton->Bones()[static_cast<std::size_t>(boneIndex_)];
}

void BoneFollower::FollowNow() {
    engine::Node* node = GetNode();
    const Bone* bone = GetBone();
    if (!node || !bone) return;
    // In Override mode the node is the source of the rotation, so it is not written back.
    const bool rotate = followRotation_ && mode_ == Mode::Follow;
    if (local_) {
        if (followPosition_) node->SetLocalPosition({bone->x, bone->y, node->LocalPosition().z});
        if (rotate) node->SetLocalEulerAngles({0.0f, 0.0f, bone->rotation});
        node->SetLocalScale({bone->scaleX, bone->scaleY, node->LocalScale().z});
        return;
    }
    const SkeletonAnimation& animation = *skeletonAnimation_;
    if (followPosition_) {
        const glm::vec3 world = animation.BoneWorldPosition(*bone);
        const engine::Node* parent = node->Parent();
        const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
        node->SetLocalPosition({local.x, local.y, node->LocalPosition().z});
    }
    if (rotate) {
        // (a, c) is the bone's x axis in skeleton space. Carrying a direction through the
        // matrices, rather than adding angles, takes mirrored nodes into account.
        const glm::vec2 world = animation.SkeletonToWorldDirection({bone->a, bone->c});
        node->SetLocalEulerAngles({0.0f, 0.0f, AngleOf(IntoParentFrame(*node, {world, 0.0f}))});
    }
}

void BoneFollower::OverrideBone() {
    engine::Node* node = GetNode();
    Bone* bone = GetBone();
    if (!node || !bone) return;
    if (local_) {
        bone->rotation = node->LocalEulerAngles().z;
        return;
    }
    // The node's x axis, taken into the skeleton, then into the parent bone's frame.
    const SkeletonAnimation& animation = *skeletonAnimation_;
    const glm::vec3 axis = node->Right();
    // The animation node's position maps to the skeleton's origin, so the point one axis away from
    // it comes back as a plain direction.
    const glm::vec2 inSkeleton = animation.WorldToSkeletonPoint(animation.GetNode()->Position() + axis);
    glm::vec2 d = inSkeleton;
    if (bone->parent >= 0) {
        const Bone& p = animation.GetSkeleton()->Bones()[static_cast<std::size_t>(bone->parent)];
        // Multiplies by the inverse of the parent's 2x2 matrix; a collapsed parent has none, and
        // the skeleton-space direction stays. With a parent turned 90 degrees (a 0, b -1, c 1, d
        // 0), (0, 1) becomes (1, 0), so the angle is 0.
        const float det = p.a * p.d - p.b * p.c;
        if (std::abs(det) > 1e-12f) d = glm::vec2(p.d * inSkeleton.x - p.b * inSkeleton.y, -p.c * inSkeleton.x + p.a * inSkeleton.y) / det;
    } else {
        const Skeleton& skeleton = *animation.GetSkeleton();
        if (skeleton.ScaleX() != 0.0f && skeleton.ScaleY() != 0.0f) d = {inSkeleton.x / skeleton.ScaleX(), inSkeleton.y / skeleton.ScaleY()};
    }
    float angle = AngleOf(d);
    // A negative scaleX points the bone's x axis backwards; half a turn more brings it back onto
    // the node's. For 30 degrees the rotation becomes 210.
    if (bone->scaleX < 0.0f) angle += 180.0f;
    bone->rotation = angle;
}

void BoneFollower::Subscribe() {
    if (!skeletonAnimation_ && GetNode()) skeletonAnimation_ = GetNode()->GetComponentInParent<SkeletonAnimation>(true);
    SkeletonAnimation* animation = skeletonAnimation_.Get();
    if (!animation) return;
    // Returns at once if the skeleton exists; otherwise tries to build it, so that FollowNow below
    // has a bone to read.
    animation->Initialize();
    subscribedTo_ = animation;
    if (mode_ == Mode::Override) localListener_ = animation->UpdateLocal.Add([this](SkeletonAnimation&) { OverrideBone(); });
    completeListener_ = animation->UpdateComplete.Add([this](SkeletonAnimation&) { FollowNow(); });
    FollowNow();
}

void BoneFollower::Unsubscribe() {
    if (SkeletonAnimation* animation = subscribedTo_.Get()) {
        if (localListener_) animation->UpdateLocal.Remove(localListener_);
        if (completeListener_) animation->UpdateComplete.Remove(completeListener_);
    }
    localListener_ = completeListener_ = 0;
    subscribedTo_.Reset();
}

void BoneFollower::OnEnable() { Subscribe(); }

void BoneFollower::OnDisable() { Unsubscribe(); }

void BoneFollower::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(skeletonAnimation_, fields, "skeletonAnimation");
    boneName_ = reader.Get<std::string>(fields, "boneName", boneName_);
    // The current mode is the default, so a template without the field keeps it.
    const std::string mode = reader.Get<std::string>(fields, "mode", mode_ == Mode::Follow ? "follow" : "override");
    if (mode == "follow") {
        mode_ = Mode::Follow;
    } else if (mode == "override") {
        mode_ = Mode::Override;
    } else {
        reader.Fail("field 'mode' must be \"follow\" or \"override\"");
    }
    followPosition_ = reader.Get<bool>(fields, "followPosition", followPosition_);
    followRotation_ = reader.Get<bool>(fields, "followRotation", followRotation_);
    local_ = reader.Get<bool>(fields, "local", local_);
}

void BoneFollower::RemapRefs(const engine::RefRemap& remap) { remap(skeletonAnimation_); }

}  // namespace skeleton
