#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers meet which in contacts. Symmetric; every pair meets
// until told otherwise.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(~0u); }

    bool ShouldCollide(int a, int b) const { return Valid(a) && Valid(b) && (rows_[a] >> b & 1u) != 0; }
    void SetCollision(int a, int b, bool collide) {
        if (!Valid(a) || !Valid(b)) return;
        Set(a, b, collide);
        Set(b, a, collide);
    }
    // The layers that `layer` meets, as a mask.
    std::uint32_t Row(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < 32; }
    void Set(int a, int b, bool on) {
        if (on) {
            rows_[a] |= 1u << b;
        } else {
            rows_[a] &= ~(1u << b);
        }
    }
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace engine
