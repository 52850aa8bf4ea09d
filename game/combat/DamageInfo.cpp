/*
 * Builds a hit's data where DamageBox is complete; the header only forward-declares it.
 */
#include "game/combat/DamageInfo.h"

#include "game/combat/DamageBox.h"

namespace TarnGame::StrategyGameKit {

DamageInfo::DamageInfo(DamageBox* box, StrategyGameKit::HurtPosition position) : damageBox(box), HurtPosition(position) {}

}  // namespace TarnGame::StrategyGameKit
