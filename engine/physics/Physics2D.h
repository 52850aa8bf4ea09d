/*
 * Forwards each call to the running engine's Physics, found anew every time through
 * Physics::Get(), with the arguments passed on unchanged. Nothing is stored here, so sorting,
 * limits and the syncing of transforms are those of the Physics methods. The default arguments are
 * written out a second time, because defaults belong to each declaration: one changed in Physics.h
 * has to be changed here too.
 */
#pragma once
#include "engine/physics/Physics.h"

namespace engine {

// Shorthand for the running engine's physics queries (see Physics).
class Physics2D {
public:
    // A miss is a hit whose collider is null, so test that before using the other fields.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfiniteDistance,
                                std::int32_t layerMask = kAllLayers, QueryOptions options = {}) {
        return Physics::Get().Raycast(origin, direction, distance, layerMask, options);
    }
    // Returns how many entries were written; later ones are left alone. With 4 slots and 6
    // colliders hit, the nearest 4 are written and 4 is returned.
    static int RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
                          std::int32_t layerMask = kAllLayers, QueryOptions options = {}) {
        return Physics::Get().RaycastAll(origin, direction, distance, results, layerMask, options);
    }
    static int BoxCast(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction, float distance,
                       std::span<RaycastHit2D> results, std::int32_t layerMask = kAllLayers, QueryOptions options = {}) {
        return Physics::Get().BoxCast(origin, size, angle, direction, distance, results, layerMask, options);
    }
    static int CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                          std::span<RaycastHit2D> results, std::int32_t layerMask = kAllLayers, QueryOptions options = {}) {
        return Physics::Get().CircleCast(origin, radius, direction, distance, results, layerMask, options);
    }
    static Collider2D* OverlapPoint(glm::vec2 point, std::int32_t layerMask = kAllLayers, QueryOptions options = {}) {
        return Physics::Get().OverlapPoint(point, layerMask, options);
    }
    static int OverlapPointAll(glm::vec2 point, std::span<Collider2D*> results, std::int32_t layerMask = kAllLayers,
                               QueryOptions options = {}) {
        return Physics::Get().OverlapPointAll(point, results, layerMask, options);
    }
    // `size` is the full width and height: {2, 1} reaches 1 sideways and 0.5 up and down before
    // the turn by `angle`.
    static int OverlapBox(glm::vec2 center, glm::vec2 size, float angle, std::span<Collider2D*> results,
                          std::int32_t layerMask = kAllLayers, QueryOptions options = {}) {
        return Physics::Get().OverlapBox(center, size, angle, results, layerMask, options);
    }
    static int OverlapCircle(glm::vec2 center, float radius, std::span<Collider2D*> results,
                             std::int32_t layerMask = kAllLayers, QueryOptions options = {}) {
        return Physics::Get().OverlapCircle(center, radius, results, layerMask, options);
    }
    static glm::vec2 Gravity() { return Physics::Get().Gravity(); }
    // The queries above do this themselves; Gravity does not need it.
    static void SyncTransforms() { Physics::Get().SyncTransforms(); }
};

}  // namespace engine
