#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// The game's one random generator (xoshiro128**), seedable for repeatable runs.
// The same seed gives the same numbers on every machine.
class RandomState {
public:
    explicit RandomState(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    // Uniform in [0, 1).
    double NextUnit();
    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in the unit disc.
    glm::vec2 InsideUnitCircle();

private:
    std::uint32_t s_[4];
};

// Shorthand for the running engine's generator.
class Random {
public:
    static void Seed(std::uint32_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static glm::vec2 InsideUnitCircle();
};

}  // namespace engine
