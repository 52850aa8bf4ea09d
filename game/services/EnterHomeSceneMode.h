#pragma once
#include <cstdint>

namespace TarnGame {

// Which screen the home scene opens over its main menu.
enum class EnterHomeSceneMode : std::int32_t { none = 0, HomeView = 1, ChooseModeView = 2, HomeView_Character = 3, HomeView_Map = 4 };

// Set by whoever loads the home scene, just after asking for it; the home screens
// read it as they are entered, and the map resets it to none.
struct HomeSceneEntry {
    static inline EnterHomeSceneMode enterHomeSceneMode = EnterHomeSceneMode::none;
};

const char* EnterHomeSceneModeName(EnterHomeSceneMode mode);

}  // namespace TarnGame
