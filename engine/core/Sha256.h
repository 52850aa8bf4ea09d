#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 (FIPS 180-4), for keys that must not collide by accident: two different
// inputs that hash alike would make a cache hand back the wrong result.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256& Update(std::string_view bytes);
    // Ends the message; the object starts over afterwards.
    Digest Final();

    static Digest Of(std::string_view bytes) { return Sha256().Update(bytes).Final(); }
    static std::string Hex(const Digest& digest);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                        0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace engine
