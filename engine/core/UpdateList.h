#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The per-frame hooks the engine walks.
enum class UpdatePhase : std::uint8_t { Fixed, Update, Late };
inline constexpr std::size_t kUpdatePhaseCount = 3;

// The components that are active and enabled, in the order they were enabled, once
// per phase: a phase lists only the components whose class has that hook (a class
// is known not to have it once Component's own empty hook has run for it). Removal
// leaves a hole that is closed at the end of the frame, so the lists can change
// while they are walked.
class UpdateList {
public:
    void Add(Component* component);
    void Remove(Component* component);
    // Takes the component out of `phase` and keeps it out: its class has no such hook.
    void Drop(Component* component, UpdatePhase phase);
    // Components enabled since their last Start check, waiting for Start.
    std::vector<Component*>& StartQueue() { return startQueue_; }
    std::size_t Size(UpdatePhase phase) const { return phases_[Index(phase)].items.size(); }
    Component* At(UpdatePhase phase, std::size_t index) const { return phases_[Index(phase)].items[index]; }
    void Compact();

private:
    struct PhaseList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    static constexpr std::size_t Index(UpdatePhase phase) { return static_cast<std::size_t>(phase); }

    std::array<PhaseList, kUpdatePhaseCount> phases_;
    std::vector<Component*> startQueue_;
};

}  // namespace engine
