#pragma once
#include <cstdint>

namespace engine {

// Counts the changes that can move a rectangle of the UI: a rect transform's
// placement, a node with one turning on or off, a text or sprite whose preferred
// size a layout group may read, a group's or an element's settings. A canvas lays
// its tree out again only when this count, the node tree or the screen changed
// since its last layout; otherwise every rectangle is where the last one put it.
class LayoutEpoch {
public:
    static std::uint64_t Now() { return epoch_; }
    static void Bump() { ++epoch_; }

private:
    static inline std::uint64_t epoch_ = 1;
};

}  // namespace engine
