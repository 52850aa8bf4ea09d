#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Euler angles in degrees, applied z first, then x, then y (so a 2D rotation is
// the z angle, and a y angle of 180 mirrors a node in place).
glm::quat QuatFromEuler(const glm::vec3& degrees);
// The angles of a rotation, each in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// An angle folded into [0, 360).
float NormalizeDegrees(float degrees);

}  // namespace engine
