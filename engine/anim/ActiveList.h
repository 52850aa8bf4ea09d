#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The enabled components a module drives each frame. Removal during a walk only
// blanks the slot; the list is compacted after the walk, so no walk skips or repeats.
template <class T>
class ActiveList {
public:
    ActiveList() { items_.reserve(64); }
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) *it = nullptr;
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = items_[i]) fn(item);
        std::erase(items_, nullptr);
    }
    std::size_t Size() const { return items_.size(); }
    // Room for `count` items and as many gaps left by removals within a frame.
    void Reserve(std::size_t count) {
        if (items_.capacity() < 2 * count) items_.reserve(4 * count);
    }

private:
    std::vector<T*> items_;
};

}  // namespace engine
