/*
 * Turns local bone values into world matrices and resolves the attachment each slot shows. The
 * constructor builds bones and slots in the order of the shared data, applies the setup pose and
 * computes the first matrices. Afterwards callers change local values and must call
 * UpdateWorldTransform themselves to bring the matrices up to date. Slots hold an attachment name
 * plus the attachment it resolved to, so a change of skin has to resolve the names again.
 */
#include "skeleton/Skeleton.h"

#include <bit>
#include <cmath>

namespace skeleton {

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

float Bone::WorldRotationX() const { return glm::degrees(std::atan2(c, a)); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        // Bones and slots point into the vectors of the data, which data_ keeps alive as long as
        // this skeleton.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    drawOrder_.resize(slots_.size());
    skin_ = nullptr;
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = data_->FindBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<std::size_t>(index)];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    const int index = data_->FindBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<std::size_t>(index)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = data_->FindSlot(name);
    return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const Skin* skin) {
    skin_ = skin;
    // The attachment pointers still come from the former skin until they are looked up again.
    for (std::size_t i = 0; i < slots_.size(); ++i) SetAttachment(static_cast<int>(i), slots_[i].attachmentName);
}

const Attachment* Skeleton::GetAttachment(int slot, int name) const {
    if (name < 0) return nullptr;
    if (skin_)
        if (const Attachment* found = skin_->Find(slot, name)) return found;
    const Skin* fallback = data_->DefaultSkin();
    // When the default skin is the current one it was searched above, so a second search is
    // skipped.
    return fallback && fallback != skin_ ? fallback->Find(slot, name) : nullptr;
}

void Skeleton::SetAttachment(int slot, int name) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // The name is stored even if no attachment is found, so a later skin can supply one.
    s.attachmentName = name;
    s.attachment = GetAttachment(slot, name);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    SetDrawOrderToSetupPose();
    for (std::size_t i = 0; i < slots_.size(); ++i) SetSlotToSetupPose(static_cast<int>(i));
}

void Skeleton::SetSlotToSetupPose(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.color = s.data->color;
    SetAttachment(slot, s.data->attachmentName);
}

void Skeleton::SetDrawOrderToSetupPose() {
    for (std::size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
}

void Skeleton::UpdateWorldTransform() {
    // A bone reads its parent's finished matrix, so parents must come before their children in
    // bones_.
    for (Bone& bone : bones_) UpdateBoneWorldTransform(bone);
}

void Skeleton::UpdateBoneWorldTransform(Bone& bone) const {
    const auto bits = std::bit_cast<std::uint32_t>(bone.rotation);
    if (!bone.trigKnown || bits != bone.trigRotationBits) {
        const float r = glm::radians(bone.rotation);
        bone.trigRotationBits = bits;
        bone.trigKnown = true;
        bone.cosRotation = std::cos(r);
        bone.sinRotation = std::sin(r);
    }
    const float cs = bone.cosRotation, sn = bone.sinRotation;
    const float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
    const float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    // A root bone gets the skeleton's scale as its parent matrix, with the origin at (0, 0).
    float pa = scaleX_, pb = 0.0f, pc = 0.0f, pd = scaleY_, px = 0.0f, py = 0.0f;
    if (bone.parent >= 0) {
        const Bone& p = bones_[static_cast<std::size_t>(bone.parent)];
        pa = p.a, pb = p.b, pc = p.c, pd = p.d, px = p.worldX, py = p.worldY;
    }
    // Under a parent at the origin turned 90 degrees (pa 0, pb -1, pc 1, pd 0), a bone at x = 10,
    // y = 0 lands at (0, 10).
    bone.worldX = pa * bone.x + pb * bone.y + px;
    bone.worldY = pc * bone.x + pd * bone.y + py;
    bone.a = pa * la + pb * lc;
    bone.b = pa * lb + pb * ld;
    bone.c = pc * la + pd * lc;
    bone.d = pc * lb + pd * ld;
}

}  // namespace skeleton
