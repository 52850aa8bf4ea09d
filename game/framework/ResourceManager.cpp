/*
 * Maps names to pools and routes objects to and from them. Getting an object can first create its
 * pool from a template; giving one back finds the pool through the name stored in its PoolObject,
 * after the pooled objects in use beneath it have gone back to theirs. That step recurses through
 * ReturnObjectToPool, with one scratch list per depth. The instance pointer is cleared when its
 * manager is destroyed, so a later use makes a new one.
 */
#include "game/framework/ResourceManager.h"

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace TarnGame {

ResourceManager::ResourceManager() : descendantLists_(kDepthsReserved) {
    for (auto& list : descendantLists_) list.reserve(kDescendantsReserved);
}

ResourceManager::~ResourceManager() {
    // Only the registered manager clears the pointer; destroying a copy leaves it set.
    if (mInstance == this) mInstance = nullptr;
}

void ResourceManager::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

ResourceManager& ResourceManager::Instance() {
    if (!mInstance) {
        engine::Node* node = engine::Node::Create("ResourceManager");
        node->DontDestroyOnLoad();
        mInstance = node->AddComponent<ResourceManager>();
    }
    return *mInstance;
}

engine::Node* ResourceManager::GetObjectFromPool(std::string_view poolName, bool autoActive, std::int32_t autoCreate,
                                                 PoolObjectType poolObjectType, bool createEmpty) {
    Pool* pool = FindPool(poolName);
    if (!pool && autoCreate >= 1) {
        InitPool(poolName, autoCreate, PoolInflationType::INCREMENT, poolObjectType, createEmpty);
        // InitPool makes no pool when the template does not load, so this lookup can still find
        // nothing.
        pool = FindPool(poolName);
    }
    return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

void ResourceManager::InitPool(std::string_view poolName, std::int32_t size, PoolInflationType type,
                               PoolObjectType poolObjectType, bool createEmpty) {
    // An existing pool is kept as it is, and the requested size and growth type are ignored.
    if (FindPool(poolName)) return;
    std::shared_ptr<engine::NodeTemplate> nodeTemplate;
    if (!createEmpty) {
        nodeTemplate = engine::Resources::Get().Load<engine::NodeTemplate>(poolName);
        if (!nodeTemplate) {
            engine::Log::Error("[ResourceManager] Invalide prefab name for pooling :" + std::string(poolName));
            return;
        }
    }
    poolDict.emplace(std::string(poolName), std::make_unique<Pool>(std::string(poolName), nodeTemplate.get(), GetNode(),
                                                                   size, type, poolObjectType));
}

void ResourceManager::ReturnObjectToPool(engine::Node* node) {
    if (!node) return;
    PoolObject* po = node->GetComponent<PoolObject>();
    if (!po) return;
    ReturnPooledDescendants(*node);
    if (Pool* pool = FindPool(po->poolName)) pool->ReturnObjectToPool(po);
}

void ResourceManager::ReturnPooledDescendants(engine::Node& node) {
    if (returnDepth_ == descendantLists_.size()) descendantLists_.emplace_back();
    std::vector<PoolObject*>& inside = descendantLists_[returnDepth_];
    inside.clear();
    node.GetComponentsInChildren(inside, true);
    // Restores the depth on every way out, exceptions included. While it is raised, nested returns
    // fill the next list instead of overwriting the one being walked here.
    struct Nested {
        std::size_t& depth;
        ~Nested() { --depth; }
    } nested{++returnDepth_};
    // Each is looked at when its turn comes: returning one takes its own descendants along.
    // By index: a nested return may grow the outer list of lists.
    for (std::size_t i = 0; i < descendantLists_[returnDepth_ - 1].size(); ++i) {
        PoolObject* other = descendantLists_[returnDepth_ - 1][i];
        // If a hit effect carries another pooled object, returning the effect also returns that
        // object; when the loop reaches it, it is already idle and is passed over.
        if (other->GetNode() != &node && !other->isPooled && other->GetNode()->IsChildOf(&node))
            ReturnObjectToPool(other->GetNode());
    }
}

void ResourceManager::ReturnTransformToPool(engine::Node* node) {
    if (!node) return;
    node->SetActive(false);
    node->SetParent(nullptr, false);
    ReturnObjectToPool(node);
}

void ResourceManager::ClearPool(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) return;
    // The root is reached through the pool, so it has to be destroyed before the entry is erased.
    engine::Node::Destroy(it->second->RootObj());
    poolDict.erase(it);
}

void ResourceManager::ClearPool() {
    for (auto& [name, pool] : poolDict) engine::Node::Destroy(pool->RootObj());
    poolDict.clear();
}

Pool* ResourceManager::FindPool(std::string_view poolName) const {
    auto it = poolDict.find(poolName);
    return it == poolDict.end() ? nullptr : it->second.get();
}

}  // namespace TarnGame
