#pragma once

namespace TarnGame {

// Registers the framework's and the global services' component types by name.
void RegisterFrameworkComponents();
// Registers the framework's data asset kinds ("TarnGameData").
void RegisterFrameworkDataAssets();

}  // namespace TarnGame
