#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "skeleton/SkeletonData.h"

namespace skeleton {

// A bone's current local values and the world transform computed from them.
// "World" is the skeleton's own space; its node places it in the engine's world.
struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    // World matrix [a b; c d] and origin.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f;
    // The rotation the last world transform took its cosine and sine of, and those:
    // a bone whose rotation holds (unkeyed, or laid down by a ragdoll) skips them.
    // Compared bit for bit: -0 and 0 have sines of different signs.
    std::uint32_t trigRotationBits = 0;
    bool trigKnown = false;
    float cosRotation = 1.0f, sinRotation = 0.0f;

    void SetToSetupPose();
    glm::vec2 WorldPosition() const { return {worldX, worldY}; }
    // The angle of the bone's x axis in skeleton space, degrees.
    float WorldRotationX() const;
    glm::vec2 LocalToWorld(glm::vec2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
    // The tip of the bone (its length along its x axis).
    glm::vec2 WorldTip() const { return LocalToWorld({data->length, 0.0f}); }
};

struct Slot {
    const SlotData* data = nullptr;
    glm::vec4 color{1.0f};
    int attachmentName = -1;
    const Attachment* attachment = nullptr;
};

// One posable instance of a SkeletonData: bones, slots, draw order and skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    // Slot indices in drawing order, back to front.
    std::vector<int>& DrawOrder() { return drawOrder_; }
    const std::vector<int>& DrawOrder() const { return drawOrder_; }

    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);

    // Mirrors or scales the whole skeleton about its origin.
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    void SetScale(float x, float y) { scaleX_ = x, scaleY_ = y; }
    glm::vec4& Color() { return color_; }

    const Skin* GetSkin() const { return skin_; }
    // False, with nothing changed, when the skin does not exist. Slots keep
    // their attachment names and show the new skin's attachments for them.
    bool SetSkin(std::string_view name);
    void SetSkin(const Skin* skin);
    // The attachment for a slot and name: the current skin's, else the default skin's.
    const Attachment* GetAttachment(int slot, int name) const;
    void SetAttachment(int slot, int name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetSlotToSetupPose(int slot);
    void SetDrawOrderToSetupPose();

    // Computes every bone's world transform from the local values, parents first.
    void UpdateWorldTransform();
    // Computes one bone's world transform from its local values and its parent's world.
    void UpdateBoneWorldTransform(Bone& bone) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
    glm::vec4 color_{1.0f};
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace skeleton
