#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace skeleton {

class SkeletonAnimation;
struct Bone;

// Ties a node to one bone of a skeleton. In Follow mode the node takes the
// bone's world position and rotation every frame; in Override mode the node's
// rotation drives the bone's local rotation instead, so that game code can aim
// a limb by turning the node.
//
// Under a SkeletonUtility the followers are "local": each node's parent is the
// node of the parent bone, so the node's local values are the bone's.
//
// Template fields: "skeletonAnimation" (path of the node carrying it; default:
// the nearest one up the tree), "boneName", "mode" ("follow" or "override"),
// "followPosition", "followRotation", "local".
class BoneFollower : public engine::ComponentT<BoneFollower> {
public:
    enum class Mode { Follow, Override };

    BoneFollower() = default;
    BoneFollower(const BoneFollower& other);

    SkeletonAnimation* GetSkeletonAnimation() const { return skeletonAnimation_.Get(); }
    void SetSkeletonAnimation(SkeletonAnimation* animation);
    const std::string& BoneName() const { return boneName_; }
    void SetBoneName(std::string name);
    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode);
    bool Local() const { return local_; }
    void SetLocal(bool local) { local_ = local; }
    void SetFollowPosition(bool follow) { followPosition_ = follow; }
    void SetFollowRotation(bool follow) { followRotation_ = follow; }
    // The bone, or nothing when the skeleton or the name is missing.
    Bone* GetBone() const;

    // Moves the node onto the bone now.
    void FollowNow();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void Subscribe();
    void Unsubscribe();
    void OverrideBone();

    engine::Ref<SkeletonAnimation> skeletonAnimation_;
    std::string boneName_;
    Mode mode_ = Mode::Follow;
    bool followPosition_ = true;
    bool followRotation_ = true;
    bool local_ = false;

    engine::Ref<SkeletonAnimation> subscribedTo_;
    engine::ListenerId localListener_ = 0;
    engine::ListenerId completeListener_ = 0;
    mutable int boneIndex_ = -1;
    mutable const void* boneData_ = nullptr;  // the skeleton data the index belongs to
};

}  // namespace skeleton
