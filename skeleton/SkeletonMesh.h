#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawContext.h"

namespace skeleton {

class Skeleton;

// How the whole skeleton is tinted: every vertex colour is multiplied by
// `color`, then its rgb moves toward `fillColor` by `fillPhase` (0 none, 1 all),
// which is how a hit flashes white.
struct MeshTint {
    glm::vec4 color{1.0f};
    glm::vec4 fillColor{1.0f};
    float fillPhase = 0.0f;
};

// Appends the triangles of every visible slot, in draw order (back to front),
// in the skeleton's space. The lists keep their capacity between frames.
void AppendSkeletonMesh(const Skeleton& skeleton, const MeshTint& tint, std::vector<engine::MeshVertex>& vertices,
                        std::vector<int>& indices);

}  // namespace skeleton
