#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace skeleton {

class SkeletonAnimation;
class BoneFollower;

// Mirrors a skeleton's bone tree as nodes, so that game code and templates can
// reach a bone by path ("SkeletonUtility-Root/root/bone/arm") and turn it. Each
// bone node carries a local BoneFollower: in follow mode it tracks its bone, in
// override mode its rotation drives the bone. Nodes already present under the
// root (authored in a template, or copied with a clone) are adopted by name.
//
// Template fields: "skeletonAnimation" (path; default: the one on this node).
class SkeletonUtility : public engine::ComponentT<SkeletonUtility> {
public:
    static constexpr const char* kRootName = "SkeletonUtility-Root";

    // Creates or adopts the root and the bone nodes (done when the component wakes).
    void SpawnHierarchy();
    engine::Node* RootNode() const { return root_.Get(); }
    // The node of a bone, or nothing.
    engine::Node* BoneNode(std::string_view boneName) const;
    BoneFollower* BoneFollowerOf(std::string_view boneName) const;
    // Switches one bone between following the animation and being driven by its node.
    bool SetOverride(std::string_view boneName, bool override);

    void Awake() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    engine::Ref<SkeletonAnimation> skeletonAnimation_;
    engine::Ref<engine::Node> root_;
};

}  // namespace skeleton
