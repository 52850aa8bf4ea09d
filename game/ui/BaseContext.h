#pragma once
#include <memory>
#include <string_view>

#include "game/ui/UIType.h"

namespace TarnGame {

// What one open screen or dialog needs: the UI type its view is made from, and
// (in the derived contexts) the data the view shows. A context without a
// registered UI type can't be shown.
class BaseContext {
public:
    explicit BaseContext(std::string_view uiTypeName);
    virtual ~BaseContext() = default;
    BaseContext(const BaseContext&) = delete;
    BaseContext& operator=(const BaseContext&) = delete;

    const std::shared_ptr<const UIType> ViewType;
};

// The most recently built context of a kind, which its view reads its data from.
// It reads empty once that context is gone.
template <class T>
class PublishedContext {
public:
    static T* Instance() { return static_cast<T*>(instance_); }

protected:
    // Kept as the base until it is read: the context is not whole while it is built.
    PublishedContext() { instance_ = this; }
    ~PublishedContext() {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline PublishedContext* instance_ = nullptr;
};

}  // namespace TarnGame
