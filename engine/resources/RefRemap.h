#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Life.h"
#include "engine/core/Ref.h"

namespace engine {

// While a tree is cloned: the original objects and their copies, so that a
// copied component's references into the original tree point into the copy.
// References to objects outside the tree are kept as they are.
class RefRemap {
public:
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    void operator()(Ref<T>& ref) const {
        if (T* target = ref.Get())
            if (Object* copy = Find(target)) ref = dynamic_cast<T*>(copy);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (Ref<T>& ref : refs) (*this)(ref);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
