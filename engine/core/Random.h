#pragma once
#include <array>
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

    // The whole generator, to carry a run's numbers on from a given point (a replay
    // goes on from where its battle began). An all-zero state is no generator state.
    using State = std::array<std::uint32_t, 4>;
    State Save() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    bool Restore(const State& state);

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
