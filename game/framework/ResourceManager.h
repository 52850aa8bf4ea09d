#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/framework/Pool.h"

namespace TarnGame {

// The named object pools of the process. A pool's name is normally the resource
// path of the template it clones; idle objects live under the manager's node.
class ResourceManager : public engine::ComponentT<ResourceManager> {
public:
    ResourceManager();
    // A copy owns no pools.
    ResourceManager(const ResourceManager& other) : engine::ComponentT<ResourceManager>(other) {}
    ~ResourceManager() override;

    // The live manager; the first use makes a "ResourceManager" node that survives scene changes.
    static ResourceManager& Instance();
    static ResourceManager* TryInstance() { return mInstance; }

    // With `autoCreate` >= 1 a missing pool is made first with that many objects.
    engine::Node* GetObjectFromPool(std::string_view poolName, bool autoActive = true, std::int32_t autoCreate = 0,
                                    PoolObjectType poolObjectType = nullptr, bool createEmpty = false);
    void InitPool(std::string_view poolName, std::int32_t size = 1,
                  PoolInflationType type = PoolInflationType::INCREMENT, PoolObjectType poolObjectType = nullptr,
                  bool createEmpty = false);
    // A node without a PoolObject, or whose pool is gone, is left as it is. Pooled
    // objects in use below it (a hit effect on its victim) go back to their own
    // pools first: idle with it, they would never come back by themselves.
    void ReturnObjectToPool(engine::Node* node);
    // Deactivates the node and detaches it to the scene root first.
    void ReturnTransformToPool(engine::Node* node);
    // Destroys the pool's idle objects with its root; objects in use are left alone.
    void ClearPool(std::string_view poolName);
    void ClearPool();

    Pool* FindPool(std::string_view poolName) const;

    void OnDestroy() override;

    std::map<std::string, std::unique_ptr<Pool>, std::less<>> poolDict;

private:
    void ReturnPooledDescendants(engine::Node& node);

    // One list of pooled descendants per depth of nested returns, kept between
    // returns, so giving back a shot or a hit box allocates nothing.
    // Made with the manager, room for a unit and all it carries (the shots stuck in it,
    // its floating numbers): no return grows them.
    static constexpr std::size_t kDepthsReserved = 4;
    static constexpr std::size_t kDescendantsReserved = 256;
    std::vector<std::vector<PoolObject*>> descendantLists_;
    std::size_t returnDepth_ = 0;

    static inline ResourceManager* mInstance = nullptr;
};

}  // namespace TarnGame
