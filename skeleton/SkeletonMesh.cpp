#include "skeleton/SkeletonMesh.h"

#include <algorithm>

#include "skeleton/Skeleton.h"

namespace skeleton {

void AppendSkeletonMesh(const Skeleton& skeleton, const MeshTint& tint, std::vector<engine::MeshVertex>& vertices,
                        std::vector<int>& indices) {
    const std::vector<Bone>& bones = skeleton.Bones();
    const std::vector<Slot>& slots = skeleton.Slots();
    const float phase = std::clamp(tint.fillPhase, 0.0f, 1.0f);
    const glm::vec3 fill(tint.fillColor);
    for (int slotIndex : skeleton.DrawOrder()) {
        const Slot& slot = slots[static_cast<std::size_t>(slotIndex)];
        const Attachment* attachment = slot.attachment;
        if (!attachment) continue;
        const glm::vec4 slotColor = tint.color * slot.color;
        if (slotColor.a <= 0.0f) continue;
        const Bone& bone = bones[static_cast<std::size_t>(slot.data->bone)];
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
