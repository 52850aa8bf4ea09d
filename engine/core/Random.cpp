/*
 * Turns four 32-bit words of state into random integers, floats and disc points. Seeding spreads
 * one number over the four words, each draw in NextU32 advances them, and the other draws scale
 * its result. The static Random functions forward to the current engine's generator, so their
 * callers share one sequence and the order of calls decides who gets which number.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

void RandomState::Seed(std::uint32_t seed) {
    std::uint64_t state = seed;
    for (auto& word : s_) word = SplitMix(state);
}

bool RandomState::Restore(const State& state) {
    // Shifts, rotations and xors turn zeros into zeros, so from this state each draw would return
    // 0. The current state stays as it was when false is returned.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) return false;
    for (std::size_t i = 0; i < state.size(); ++i) s_[i] = state[i];
    return true;
}

std::uint32_t RandomState::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

double RandomState::NextUnit() { return NextU32() * (1.0 / 4294967296.0); }

int RandomState::Range(int min, int maxExclusive) {
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    // Widened before subtracting, since the span from -2000000000 to 2000000000 does not fit an
    // int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUnit() * static_cast<double>(span)));
}

float RandomState::Range(float min, float max) {
    const double u = NextU32() * (1.0 / 4294967295.0);  // [0, 1] inclusive
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

glm::vec2 RandomState::InsideUnitCircle() {
    const double angle = NextUnit() * 2.0 * M_PI;
    // The area inside a radius grows with its square, so the root keeps points from crowding the
    // centre: a draw of 0.25 gives radius 0.5, which encloses a quarter of the disc.
    const double radius = std::sqrt(NextUnit());
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

void Random::Seed(std::uint32_t seed) { Engine::Current().Rng().Seed(seed); }
int Random::Range(int min, int maxExclusive) { return Engine::Current().Rng().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return Engine::Current().Rng().Range(min, max); }
float Random::Value() { return Engine::Current().Rng().Range(0.0f, 1.0f); }
glm::vec2 Random::InsideUnitCircle() { return Engine::Current().Rng().InsideUnitCircle(); }

}  // namespace engine
