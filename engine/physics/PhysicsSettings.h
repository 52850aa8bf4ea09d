#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/physics/CollisionMatrix.h"

namespace engine {

class ProjectSettings;

// The "physics" section of the project settings:
//
//   "physics": {
//     "gravity": [0, -9.81],
//     "velocityIterations": 8,
//     "positionIterations": 3,
//     "collisionMatrix": { "Unit": ["Ground", "Unit"], "Projectile": ["Ground"] }
//   }
//
// Every entry is optional. In the matrix, a layer named as a key meets exactly
// the layers its list names, plus the layers whose own lists name it; layers the
// matrix never names as a key meet each other. A name that is not a layer counts
// as Default, with one warning.
struct PhysicsSettings {
    glm::vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    CollisionMatrix matrix;

    // A malformed section throws ContentError naming the file and the entry.
    static PhysicsSettings From(const ProjectSettings& settings);
};

}  // namespace engine
