/*
 * Stops and restarts the battle's clock, and leaves the battle, around one shared resumeScale_:
 * StopTime stores the running speed there and StartTime applies it. Both go through TimeManager
 * when an instance exists and otherwise set the engine's time scale directly.
 */
#include "game/screens/battle/BattleScreenView.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/framework/TimeManager.h"
#include "game/services/SMSceneManager.h"

namespace TarnGame {

void BattleScreenView::StopTime() {
    // A second screen over a stopped clock keeps the speed the first one saw.
    if (engine::Time::TimeScale() > 0.0f) resumeScale_ = engine::Time::TimeScale();
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->Pause(true);
    } else {
        engine::Time::SetTimeScale(0.0f);
    }
}

void BattleScreenView::StartTime(bool normalSpeed) {
    if (normalSpeed) resumeScale_ = 1.0f;
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->UnPause(resumeScale_);
    } else {
        engine::Time::SetTimeScale(resumeScale_);
    }
}

void BattleScreenView::Leave(SceneType scene, std::optional<EnterHomeSceneMode> mode) {
    // Comes before the scene manager check, so the clock runs again even when no scene can be
    // loaded.
    StartTime(true);
    SMSceneManager* scenes = SMSceneManager::Instance();
    if (!scenes) {
        engine::Log::Error("the battle can't be left: the scene manager is not running");
        return;
    }
    scenes->LoadScreen(scene);
    // Without a mode the earlier value stays.
    if (mode) HomeSceneEntry::enterHomeSceneMode = *mode;
}

}  // namespace TarnGame
