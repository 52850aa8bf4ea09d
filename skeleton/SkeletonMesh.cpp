/*
 * Turns the current pose of a skeleton into triangles added to the end of the caller's vertex and
 * index lists. Slots are walked in draw order; a slot's attachment is placed by its bone's world
 * transform and coloured by tint, slot and vertex colour together. Before that walk the lists are
 * given room, measured from the present attachments and, when room is short, from the skins.
 */
#include "skeleton/SkeletonMesh.h"

#include <algorithm>

#include "skeleton/Skeleton.h"

namespace skeleton {
namespace {

struct MeshSize {
    std::size_t vertices = 0, indices = 0;
};

// Per slot, the largest attachment the skin has for it, summed over the slots.
void AddLargestPerSlot(const Skin& skin, MeshSize& size) {
    // Entries of one slot must stand side by side, since a run ends where the slot number changes.
    // A slot with attachments of 4 and 6 vertices and another with one of 4 add 10.
    std::size_t i = 0;
    while (i < skin.entries.size()) {
        const int slot = skin.entries[i].slot;
        MeshSize largest;
        for (; i < skin.entries.size() && skin.entries[i].slot == slot; ++i)
            if (const Attachment* attachment = skin.entries[i].attachment) {
                largest.vertices = std::max(largest.vertices, attachment->positions.size());
                largest.indices = std::max(largest.indices, attachment->indices.size());
            }
        size.vertices += largest.vertices;
        size.indices += largest.indices;
    }
}

// As much as any pose of the skeleton in its skin can draw.
MeshSize LargestMesh(const Skeleton& skeleton) {
    MeshSize size;
    const Skin* own = skeleton.GetSkin();
    const Skin* fallback = skeleton.Data().DefaultSkin();
    if (own) AddLargestPerSlot(*own, size);
    // A slot may show an attachment from either skin, so the two sums together are an upper bound.
    if (fallback && fallback != own) AddLargestPerSlot(*fallback, size);
    return size;
}

}  // namespace

void AppendSkeletonMesh(const Skeleton& skeleton, const MeshTint& tint, std::vector<engine::MeshVertex>& vertices,
                        std::vector<int>& indices) {
    const std::vector<Bone>& bones = skeleton.Bones();
    const std::vector<Slot>& slots = skeleton.Slots();
    const float phase = std::clamp(tint.fillPhase, 0.0f, 1.0f);
    const glm::vec3 fill(tint.fillColor);
    // Every unit keeps its lists. Sized once for the largest pose rather than grown by
    // doubling, they waste no room and never grow in the frame a bigger attachment shows.
    MeshSize pose;
    for (int slotIndex : skeleton.DrawOrder())
        if (const Attachment* attachment = slots[static_cast<std::size_t>(slotIndex)].attachment) {
            pose.vertices += attachment->positions.size();
            pose.indices += attachment->indices.size();
        }
    if (vertices.capacity() < vertices.size() + pose.vertices || indices.capacity() < indices.size() + pose.indices) {
        const MeshSize most = LargestMesh(skeleton);
        // The present pose can exceed the skins' sum if a slot holds an attachment from elsewhere,
        // hence the larger of the two.
        vertices.reserve(vertices.size() + std::max(most.vertices, pose.vertices));
        indices.reserve(indices.size() + std::max(most.indices, pose.indices));
    }
    for (int slotIndex : skeleton.DrawOrder()) {
        const Slot& slot = slots[static_cast<std::size_t>(slotIndex)];
        const Attachment* attachment = slot.attachment;
        if (!attachment) continue;
        const glm::vec4 slotColor = tint.color * slot.color;
        // The fill colour leaves alpha alone, so it could not make this slot visible.
        if (slotColor.a <= 0.0f) continue;
        const Bone& bone = bones[static_cast<std::size_t>(slot.data->bone)];
        // Attachment indices count from the attachment's own first vertex: with 8 vertices already
        // listed, index 2 becomes 10.
        const int base = static_cast<int>(vertices.size());
        const std::size_t count = attachment->positions.size();
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec4 color = slotColor * attachment->colors[i];
            if (phase > 0.0f) color = glm::vec4(glm::mix(glm::vec3(color), fill, phase), color.a);
            vertices.push_back({bone.LocalToWorld(attachment->positions[i]), color, attachment->uvs[i]});
        }
        for (std::uint16_t index : attachment->indices) indices.push_back(base + index);
    }
}

}  // namespace skeleton
