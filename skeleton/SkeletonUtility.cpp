/*
 * Mirrors a skeleton's bones as a tree of engine nodes, so other objects can be attached to a bone
 * or drive it. SpawnHierarchy finds or creates one node per bone under a common root node and puts
 * a BoneFollower on it. The lookups later walk that same tree by bone name, so they depend on the
 * spawned nodes keeping their names and parents.
 */
#include "skeleton/SkeletonUtility.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "skeleton/BoneFollower.h"
#include "skeleton/SkeletonAnimation.h"

namespace skeleton {
namespace {

engine::Node* ChildNamed(engine::Node& parent, const std::string& name) {
    // Only direct children are searched, and the first of several with the same name wins.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.GetChild(i)->Name() == name) return parent.GetChild(i);
    return nullptr;
}

}  // namespace

void SkeletonUtility::SpawnHierarchy() {
    engine::Node* node = GetNode();
    if (!node) return;
    // A reference that is already set takes precedence over the animation on this node.
    if (!skeletonAnimation_) skeletonAnimation_ = node->GetComponent<SkeletonAnimation>();
    SkeletonAnimation* animation = skeletonAnimation_.Get();
    if (!animation) return;
    animation->Initialize();
    const Skeleton* skeleton = animation->GetSkeleton();
    if (!skeleton) return;

    engine::Node* root = ChildNamed(*node, kRootName);
    if (!root) root = engine::Node::Create(kRootName, node);
    // With an identity transform the root adds nothing of its own, so the bone nodes below it
    // share this node's space. An existing root that was moved is put back.
    root->SetLocalPosition(glm::vec3(0.0f));
    root->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    root->SetLocalScale(glm::vec3(1.0f));
    root_ = root;

    // Parents come before their children in the bone list.
    const std::vector<Bone>& bones = skeleton->Bones();
    std::vector<engine::Node*> nodes(bones.size(), nullptr);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& data = *bones[i].data;
        engine::Node* parent = data.parent < 0 ? root : nodes[static_cast<std::size_t>(data.parent)];
        // Reusing nodes by name lets this run again without making a second tree, and keeps
        // whatever is attached to them.
        engine::Node* boneNode = ChildNamed(*parent, data.name);
        if (!boneNode) boneNode = engine::Node::Create(data.name, parent);
        nodes[i] = boneNode;
        BoneFollower* follower = boneNode->GetComponent<BoneFollower>();
        if (!follower) {
            auto made = std::make_unique<BoneFollower>();
            made->SetBoneName(data.name);
            made->SetLocal(true);
            made->SetSkeletonAnimation(animation);
            follower = static_cast<BoneFollower*>(boneNode->AddComponent(std::move(made)));
        } else {
            // A follower already present keeps its mode and bone name; only the space and the
            // animation are set again.
            follower->SetLocal(true);
            follower->SetSkeletonAnimation(animation);
        }
        // The node takes its place at once instead of waiting for the next animation update.
        follower->FollowNow();
    }
}

engine::Node* SkeletonUtility::BoneNode(std::string_view boneName) const {
    engine::Node* root = root_.Get();
    if (!root) return nullptr;
    SkeletonAnimation* animation = skeletonAnimation_.Get();
    const Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!skeleton) return nullptr;
    const int index = skeleton->Data().FindBone(boneName);
    if (index < 0) return nullptr;
    // Walk from the root down the bone's chain of parents.
    std::vector<int> chain;
    // The chain is collected from the bone upwards and then read backwards. For bone 5 under 3
    // under 0 it holds 5, 3, 0, and the nodes are visited as 0, 3, 5.
    for (int b = index; b >= 0; b = skeleton->Data().bones[static_cast<std::size_t>(b)].parent) chain.push_back(b);
    engine::Node* node = root;
    // A missing node on the way makes the result null and ends the walk.
    for (auto it = chain.rbegin(); it != chain.rend() && node; ++it)
        node = ChildNamed(*node, skeleton->Data().bones[static_cast<std::size_t>(*it)].name);
    return node;
}

BoneFollower* SkeletonUtility::BoneFollowerOf(std::string_view boneName) const {
    engine::Node* node = BoneNode(boneName);
    return node ? node->GetComponent<BoneFollower>() : nullptr;
}

bool SkeletonUtility::SetOverride(std::string_view boneName, bool override) {
    BoneFollower* follower = BoneFollowerOf(boneName);
    if (!follower) return false;
    follower->SetMode(override ? BoneFollower::Mode::Override : BoneFollower::Mode::Follow);
    return true;
}

void SkeletonUtility::Awake() { SpawnHierarchy(); }

void SkeletonUtility::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(skeletonAnimation_, fields, "skeletonAnimation");
}

void SkeletonUtility::RemapRefs(const engine::RefRemap& remap) {
    remap(skeletonAnimation_);
    // The spawned root is remapped too, because BoneNode starts its search from it.
    remap(root_);
}

}  // namespace skeleton
