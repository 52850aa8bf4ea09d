/*
 * Keeps idle objects in a stack and hands out the top one, growing the stack first whenever fewer
 * than two are left. Growth takes prepared spares before it clones, and a returned object goes
 * back on the same stack. Clones are made from the idle object on top, so the pool has to grow
 * before its last idle object is handed out.
 */
#include "game/framework/Pool.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Instantiate.h"

namespace TarnGame {

Pool::Pool(std::string name, const engine::NodeTemplate* nodeTemplate, engine::Node* rootParent,
           std::int32_t initialCount, PoolInflationType type, PoolObjectType poolObjectType)
    : inflationType(type), poolName(std::move(name)) {
    const float constructedAt = static_cast<float>(engine::Time::GameTime());
    rootObj = engine::Node::Create(poolName + "Pool", rootParent);
    engine::Node* first = nodeTemplate ? engine::Instantiate(*nodeTemplate, rootObj.Get())
                                       : engine::Node::Create(poolName, rootObj.Get());
    if (first) {
        // Only the first object is prepared: MakeCopy adds no component and counts on each clone
        // carrying the one set here.
        PoolObject* po = Prepare(first, poolObjectType);
        po->InitOnce();
        AddObjectToPool(po);
        populatePool(std::max(initialCount, 1));
    }
    lastUsedTime = constructedAt;
}

PoolObject* Pool::Prepare(engine::Node* node, PoolObjectType poolObjectType) {
    PoolObject* po = node->GetComponent<PoolObject>();
    // A component already in the template wins over poolObjectType; with neither, a plain
    // PoolObject is added.
    if (!po) {
        std::unique_ptr<PoolObject> made = poolObjectType ? poolObjectType() : std::make_unique<PoolObject>();
        po = static_cast<PoolObject*>(node->AddComponent(std::move(made)));
    }
    po->poolName = poolName;
    return po;
}

void Pool::populatePool(std::int32_t count) {
    // A spare destroyed in the meantime leaves an empty reference, which the loop below would
    // otherwise pass on as null.
    std::erase_if(spares_, [](const engine::Ref<PoolObject>& ref) { return !ref; });
    // Room for every object back at once, so that a return never grows the list.
    // Spares taken are counted once: they move from one list to the other.
    availableObjStack.reserve(static_cast<std::size_t>(std::max(objectsInUse, 0) + IdleCount() + SpareCount() +
                                                       std::max(count - SpareCount(), 0)));
    for (std::int32_t i = 0; i < count; ++i) {
        if (!spares_.empty()) {
            PoolObject* spare = spares_.back().Get();
            spares_.pop_back();
            AddObjectToPool(spare);
            continue;
        }
        PoolObject* copy = MakeCopy();
        // Without an idle object to clone, the remaining rounds would fail too.
        if (!copy) return;
        AddObjectToPool(copy);
    }
}

PoolObject* Pool::MakeCopy() {
    PoolObject* top = availableObjStack.empty() ? nullptr : availableObjStack.back().Get();
    if (!top) {
        engine::Log::Error("pool " + poolName + " has no idle object to copy");
        return nullptr;
    }
    engine::Node* copy = engine::Instantiate(*top->GetNode(), rootObj.Get());
    PoolObject* po = copy->GetComponent<PoolObject>();
    // Spares are made here as well, so InitOnce has already run when one is taken and is not
    // called again then.
    po->InitOnce();
    return po;
}

void Pool::AddObjectToPool(PoolObject* po) {
    engine::Node* node = po->GetNode();
    node->SetActive(false);
    if (node->Name() != poolName) node->SetName(poolName);  // a copy of a long name costs an allocation
    availableObjStack.emplace_back(po);
    po->isPooled = true;
    node->SetParent(rootObj.Get(), false);
}

engine::Node* Pool::NextAvailableObject(bool autoActive) {
    lastUsedTime = static_cast<float>(engine::Time::GameTime());
    // Objects destroyed while idle are forgotten.
    std::erase_if(availableObjStack, [](const engine::Ref<PoolObject>& ref) { return !ref; });
    if (availableObjStack.size() < 2) {
        const auto idle = static_cast<std::int32_t>(availableObjStack.size());
        // INCREMENT adds one object; DOUBLE with 3 in use and 1 idle adds 4.
        populatePool(inflationType == PoolInflationType::INCREMENT ? 1 : std::max(objectsInUse, 0) + idle);
    }
    // With nothing idle to clone and no spare to take, the pool cannot grow and the request gets
    // null.
    if (availableObjStack.empty()) return nullptr;
    PoolObject* po = availableObjStack.back().Get();
    availableObjStack.pop_back();
    ++objectsInUse;
    po->isPooled = false;
    if (autoActive) po->GetNode()->SetActive(true);
    return po->GetNode();
}

void Pool::Reserve(std::int32_t total) {
    std::erase_if(availableObjStack, [](const engine::Ref<PoolObject>& ref) { return !ref; });
    std::erase_if(spares_, [](const engine::Ref<PoolObject>& ref) { return !ref; });
    // The 1 stands for the idle object kept back. A total of 10 with 2 in use, 3 idle and 1 spare
    // needs 8 + 1 - 3 - 1 = 5 copies.
    const std::int32_t missing = std::max(total - objectsInUse, 0) + 1 - IdleCount() - SpareCount();
    if (missing <= 0) return;
    spares_.reserve(spares_.size() + static_cast<std::size_t>(missing));
    for (std::int32_t i = 0; i < missing; ++i) {
        PoolObject* copy = MakeCopy();
        if (!copy) break;
        engine::Node* node = copy->GetNode();
        node->SetActive(false);
        if (node->Name() != poolName) node->SetName(poolName);
        copy->isPooled = true;
        spares_.emplace_back(copy);
    }
    // Room for every spare back at once too, so that taking them grows no list.
    availableObjStack.reserve(static_cast<std::size_t>(std::max(objectsInUse, 0) + IdleCount() + SpareCount()));
}

void Pool::ReturnObjectToPool(PoolObject* po) {
    // The stored name decides ownership; an object of another pool is refused before the count
    // changes.
    if (po->poolName != poolName) {
        engine::Log::Error("Trying to add object to incorrect pool " + po->poolName + " " + poolName);
        return;
    }
    --objectsInUse;
    if (po->isPooled) return;
    AddObjectToPool(po);
}

}  // namespace TarnGame
