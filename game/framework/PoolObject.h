#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace TarnGame {

// Marks a pooled node: the pool it belongs to and whether it is idle there.
// Every pooled kind derives from it.
class PoolObject : public engine::ComponentT<PoolObject> {
public:
    // Called exactly once on every object, when its pool makes it.
    virtual void InitOnce() {}

    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    std::string poolName;
    bool isPooled = false;
};

// Makes the pooled component a pool adds to objects that carry none.
using PoolObjectType = std::unique_ptr<PoolObject> (*)();

template <class T>
PoolObjectType PoolObjectTypeOf() {
    return [] { return std::unique_ptr<PoolObject>(std::make_unique<T>()); };
}

}  // namespace TarnGame
