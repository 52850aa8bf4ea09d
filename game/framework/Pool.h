#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/PoolObject.h"

namespace engine {
class Node;
class NodeTemplate;
}  // namespace engine

namespace TarnGame {

enum class PoolInflationType : std::int32_t {
    INCREMENT = 0,  // grow by one object
    DOUBLE = 1,     // grow by as many objects as the pool has in use and idle together
};

// Idle objects of one kind, kept deactivated under a root node of their own. The
// pool always keeps one idle object back, because it grows by cloning an idle one.
class Pool {
public:
    // Makes the first object from `nodeTemplate` (a new empty node when it is null),
    // then max(initialCount, 1) clones of it: the pool starts with that plus one idle.
    Pool(std::string poolName, const engine::NodeTemplate* nodeTemplate, engine::Node* rootParent,
         std::int32_t initialCount, PoolInflationType type, PoolObjectType poolObjectType);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    engine::Node* NextAvailableObject(bool autoActive);
    // Makes objects now, while nothing waits on them, until the pool holds `total`
    // in use and idle together (and the one idle object it keeps back). They stay
    // aside as spares, and the pool grows by taking them, in the order and at the
    // moments it would have made them: which object serves which request does
    // not change.
    void Reserve(std::int32_t total);
    std::int32_t SpareCount() const { return static_cast<std::int32_t>(spares_.size()); }
    void ReturnObjectToPool(PoolObject* po);

    engine::Node* RootObj() const { return rootObj.Get(); }
    std::int32_t IdleCount() const { return static_cast<std::int32_t>(availableObjStack.size()); }
    std::int32_t ObjectsInUse() const { return objectsInUse; }
    const std::string& PoolName() const { return poolName; }
    float LastUsedTime() const { return lastUsedTime; }

private:
    void populatePool(std::int32_t count);
    // A copy of the idle object on top, made under the root; null, logged, when none is idle.
    PoolObject* MakeCopy();
    void AddObjectToPool(PoolObject* po);
    PoolObject* Prepare(engine::Node* node, PoolObjectType poolObjectType);

    std::vector<engine::Ref<PoolObject>> availableObjStack;
    std::vector<engine::Ref<PoolObject>> spares_;
    engine::Ref<engine::Node> rootObj;
    float lastUsedTime = -1.0f;
    PoolInflationType inflationType;
    std::string poolName;
    std::int32_t objectsInUse = 0;
};

}  // namespace TarnGame
