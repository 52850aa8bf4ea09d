#pragma once
#include "engine/core/Time.h"
#include "game/framework/TimeManager.h"

namespace TarnGame {

// Stops and restarts the battle's time: through the clock service when it runs (its
// listeners hear of the pause), through the engine's time scale when it doesn't.
inline void StopBattleTime() {
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->Pause(true);
    } else {
        engine::Time::SetTimeScale(0.0f);
    }
}

inline void StartBattleTime() {
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->UnPause(true);
    } else {
        engine::Time::SetTimeScale(1.0f);
    }
}

inline bool BattleTimeStopped() { return TimeManager::Paused() || engine::Time::TimeScale() == 0.0f; }

}  // namespace TarnGame
