#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "game/combat/Battlefield.h"
#include "game/combat/CharacterEnums.h"
#include "game/data/DataEnums.h"

namespace TarnGame::StrategyGameKit {

// The nearest enemy a unit may target, measured from the searcher's front to the
// nearer of each candidate's front and back.
struct NearestEnemy {
    Character* nearest = nullptr;
    float distance = 0.0f;
};

// Whether a searcher's target classes (`targetBits`) allow an enemy of this kind.
bool SearchAdmits(std::int32_t targetBits, TarnGame::CharacterType type);

// Looks through `enemies` in list order, and then at their base (element 0) unless
// `withBase` is false. A candidate is a placed enemy whose kind `targetBits`
// admits (the base always is). On equal distances the earlier candidate stays the
// nearest. Reads nothing else; the plain scan the ordered search must agree with.
NearestEnemy FindNearestEnemy(const Team& enemies, const glm::vec3& front, std::int32_t targetBits, bool withBase);

// Where the ordered search last filed a unit; kept by the unit.
struct SearchSlot {
    std::uint32_t stamp = 0;
    std::uint32_t entry = 0;
};

// The nearest-enemy search of a whole crowd, cheaper than a scan per searcher: once
// a frame each team list is put in order by x, and a search walks outward from the
// searcher's front until no enemy left can be nearer than the best found.
//
// It gives exactly FindNearestEnemy's answer (the same enemy and distance, the
// earlier one in list order on a tie), since every rule a candidate must pass is
// read from the live unit; only how far to walk leans on the order. Units move
// while the frame's updates run, so each unit reports the moves of its front and
// back (Character::PlaceSearchPoints) and the walk widens by the largest move since
// the order was taken. A team list that changed since then is ordered again.
class TargetIndex {
public:
    static NearestEnemy Nearest(const Team& enemies, const glm::vec3& front, std::int32_t targetBits, bool withBase);

    // A unit filed at `slot` now has its front and back at these x.
    static void Moved(const SearchSlot& slot, float frontX, float backX);
};

}  // namespace TarnGame::StrategyGameKit
