#pragma once
#include <memory>

namespace engine {
class Component;
}

namespace TarnGame {

class CharacterData;

// One press of a unit's summon button: refused with "bunengdian" while the energy
// is short of the unit's cost; otherwise "dianji", the squad marches out one by one
// on a sequence owned by `owner` (so it stops with the button), the cost leaves the
// energy truncated to whole points, and CHANGE_ENERGY tells the HUD. Returns whether
// the unit was sent.
bool PressSummon(engine::Component& owner, const std::shared_ptr<CharacterData>& unit);

// Whether a press would send `unit` now: a battle is on and its energy covers the
// exact cost (the charge then drops the cost's fraction).
bool CanAffordSummon(const CharacterData& unit);

}  // namespace TarnGame
