#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Layer masks are bit sets over layers 0-31; -1 is every layer.
constexpr std::int32_t kAllLayers = -1;
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct QueryOptions {
    // Hurt boxes are triggers, so queries see triggers unless told otherwise.
    bool includeTriggers = true;
    // A ray or cast that starts inside a collider hits it at fraction 0.
    bool startInColliders = true;
};

// One hit of a ray or shape cast. The collider pointer is valid for the moment
// of the query: keep a Ref if you need it later.
struct RaycastHit2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float fraction = 0.0f;  // along the cast's distance, 0..1
    float distance = 0.0f;  // from the origin to where the cast met the collider
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Node* GetNode() const;
    Rigidbody2D* GetRigidbody() const;
};

}  // namespace engine
