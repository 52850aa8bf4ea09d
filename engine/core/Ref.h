/*
 * Pairs a raw pointer with a share of its object's life token, without owning the object. The
 * dereferences, comparisons and conversions go through Get, which reads the token before it hands
 * out the pointer.
 */
#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Life.h"

namespace engine {

// A weak reference to a node or component: reads empty once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->LifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The token outlives the object because it is shared, so ptr_ is not followed to learn whether
    // the object is gone.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
