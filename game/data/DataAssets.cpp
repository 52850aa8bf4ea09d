/*
 * Ties each asset kind's text name to the C++ type that is made for it.
 */
#include "game/data/DataAssets.h"

#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame {

void RegisterDataAssets() {
    DataAssetTypes::Register<StrategyGameData>("StrategyGameData");
    DataAssetTypes::Register<ArcheryGameData>("ArcheryGameData");
}

}  // namespace TarnGame
