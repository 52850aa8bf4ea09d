#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TarnGame {

class Pool;
namespace StrategyGameKit {
class Character;
}

// Room in the missile pools for the shots of the units on the field: each birth
// tops up the pools its attacks launch from, to a few missiles a shot for every
// unit alive of every kind that launches from them, so that a volley takes
// missiles from spares rather than making them in the frame it is shot.
class MissileRoom {
public:
    // Missiles in flight at once that each shot of a unit alive may need.
    static constexpr std::int32_t kMissilesPerShot = 2;

    // `unit` was just born from `kind`, the pool of its kind (none for the hero, who is one).
    void Born(const StrategyGameKit::Character& unit, const Pool* kind);
    void Clear() { shooters_.clear(); }

private:
    struct Shooter {
        const Pool* kind = nullptr;  // none: one unit not from a pool
        std::int32_t shots = 0;  // shots of one attack of each, added over its attacks
    };
    void TopUp(const std::string& missilePool, const std::vector<Shooter>& shooters) const;

    std::map<std::string, std::vector<Shooter>, std::less<>> shooters_;
};

}  // namespace TarnGame
