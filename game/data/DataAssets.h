#pragma once

namespace TarnGame {

// Registers the game's data asset kinds ("StrategyGameData", "ArcheryGameData")
// with DataAssetTypes, so the data asset loader can make them from their files.
void RegisterDataAssets();

}  // namespace TarnGame
