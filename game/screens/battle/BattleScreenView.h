#pragma once
#include <optional>

#include "game/services/EnterHomeSceneMode.h"
#include "game/services/SceneType.h"
#include "game/ui/ScreenView.h"

namespace TarnGame {

// What the pause and result screens add to a screen: the clock they stop while shown,
// and the way out of the battle.
class BattleScreenView : public ScreenView {
public:
    // Stops the clock, remembering the battle's speed (the HUD's fast speed too).
    static void StopTime();
    // Restarts it at the remembered speed, or at the normal one when the battle is
    // being left (the next battle starts at normal speed).
    static void StartTime(bool normalSpeed = false);
    // Restarts the clock and asks for the scene of `scene`; the home scene is told
    // which screen to open (`mode`), a battle is not.
    static void Leave(SceneType scene, std::optional<EnterHomeSceneMode> mode = std::nullopt);

private:
    static inline float resumeScale_ = 1.0f;
};

}  // namespace TarnGame
