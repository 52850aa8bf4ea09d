#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Remembers, per dynamic type of a component, where a cast to one target type
// lands: the offset of the target inside the object, or that there is none. The
// answer depends on the dynamic type alone, and asking the library each time is
// slow (its dynamic_cast compares type names as strings, once per base class).
class CastCache {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

    // False when the type has not been seen yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (slots_.empty()) return false;
        for (std::size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.type == type) {
                offset = slot.offset;
                return true;
            }
            if (!slot.type) return false;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(type, offset);
        ++count_;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    std::size_t Home(const std::type_info* type) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 40) & (slots_.size() - 1);
    }
    void Place(const std::type_info* type, std::ptrdiff_t offset) {
        std::size_t i = Home(type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {type, offset};
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.type) Place(slot.type, slot.offset);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace detail

// dynamic_cast<T*>(component), answered from a per-thread cache after the first
// cast from each dynamic type. Null in, null out.
template <class T, class C>
T* ComponentCast(C* component) {
    static_assert(std::is_polymorphic_v<C>);
    if (!component) return nullptr;
    thread_local detail::CastCache cache;
    const std::type_info* type = &typeid(*component);
    using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
    Byte* from = reinterpret_cast<Byte*>(component);
    std::ptrdiff_t offset = detail::CastCache::kNone;
    if (!cache.Find(type, offset)) {
        T* cast = dynamic_cast<T*>(component);
        if (cast) offset = reinterpret_cast<Byte*>(const_cast<std::remove_const_t<T>*>(cast)) - from;
        cache.Add(type, offset);
        return cast;
    }
    return offset == detail::CastCache::kNone ? nullptr : reinterpret_cast<T*>(from + offset);
}

}  // namespace engine
