#include "engine/core/UpdateList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void UpdateList::Add(Component* component) {
    component->listed_ = true;
    component->listIndex_ = items_.size();
    items_.push_back(component);
    if (!component->started_) startQueue_.push_back(component);
}

void UpdateList::Remove(Component* component) {
    if (!component->listed_) return;
    component->listed_ = false;
    items_[component->listIndex_] = nullptr;
    ++holes_;
    if (!component->started_) std::replace(startQueue_.begin(), startQueue_.end(), component, static_cast<Component*>(nullptr));
}

void UpdateList::Compact() {
    if (holes_ == 0) return;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->listIndex_ = i;
    holes_ = 0;
}

}  // namespace engine
