#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// The components that are active and enabled, in the order they were enabled.
// Removal leaves a hole that is closed at the end of the frame, so the list can
// change while it is walked.
class UpdateList {
public:
    void Add(Component* component);
    void Remove(Component* component);
    // Components enabled since their last Start check, waiting for Start.
    std::vector<Component*>& StartQueue() { return startQueue_; }
    std::size_t Size() const { return items_.size(); }
    Component* At(std::size_t index) const { return items_[index]; }
    void Compact();

private:
    std::vector<Component*> items_;
    std::vector<Component*> startQueue_;
    std::size_t holes_ = 0;
};

}  // namespace engine
