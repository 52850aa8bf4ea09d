/*
 * Keeps one list of components per phase, where each component remembers its slot, so Remove and
 * Drop can blank an entry without searching the phase lists. Blanked entries stay as null until
 * Compact closes them, so a walker must skip nulls and indices hold until then.
 */
#include "engine/core/UpdateList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

// Expects a component that is not listed: there is only one remembered slot per phase. Phases
// flagged in lacksHook_ are passed over.
void UpdateList::Add(Component* component) {
    component->listed_ = true;
    for (std::size_t p = 0; p < kUpdatePhaseCount; ++p) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
        if (component->lacksHook_ & bit) continue;
        component->phaseSlot_[p] = static_cast<std::uint32_t>(phases_[p].items.size());
        component->inPhase_ |= bit;
        phases_[p].items.push_back(component);
    }
    if (!component->started_) startQueue_.push_back(component);
}

void UpdateList::Remove(Component* component) {
    if (!component->listed_) return;
    component->listed_ = false;
    for (std::size_t p = 0; p < kUpdatePhaseCount; ++p) {
        if (!(component->inPhase_ & (1u << p))) continue;
        phases_[p].items[component->phaseSlot_[p]] = nullptr;
        ++phases_[p].holes;
    }
    component->inPhase_ = 0;
    // The start queue has no remembered slot, so it is searched; the entry becomes null and the
    // queue keeps its length.
    if (!component->started_) std::replace(startQueue_.begin(), startQueue_.end(), component, static_cast<Component*>(nullptr));
}

void UpdateList::Drop(Component* component, UpdatePhase phase) {
    const std::size_t p = Index(phase);
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
    // Set even when the component is not in the phase now, so that a later Add skips it too.
    component->lacksHook_ |= bit;
    if (!(component->inPhase_ & bit)) return;
    component->inPhase_ &= static_cast<std::uint8_t>(~bit);
    phases_[p].items[component->phaseSlot_[p]] = nullptr;
    ++phases_[p].holes;
}

void UpdateList::Compact() {
    for (std::size_t p = 0; p < kUpdatePhaseCount; ++p) {
        PhaseList& phase = phases_[p];
        if (phase.holes == 0) continue;
        // Only the components after the first hole move, so only they are touched.
        std::vector<Component*>& items = phase.items;
        // A nonzero hole count means a null is found. From [A, null, B, null, C], kept starts at
        // 1, B moves to slot 1 and C to slot 2, and the list shrinks to 3.
        std::size_t kept = static_cast<std::size_t>(std::find(items.begin(), items.end(), nullptr) - items.begin());
        for (std::size_t i = kept; i < items.size(); ++i) {
            if (!items[i]) continue;
            items[kept] = items[i];
            items[kept]->phaseSlot_[p] = static_cast<std::uint32_t>(kept);
            ++kept;
        }
        items.resize(kept);
        phase.holes = 0;
    }
}

}  // namespace engine
