/*
 * Keeps the game's timestamp and pause state and passes changes of time scale on to the engine
 * clock. Pausing and unpausing set the flag first, then the scale if asked, and raise their event
 * last, so listeners see the new state.
 */
#include "game/framework/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace TarnGame {

TimeManager::TimeManager(const TimeManager& other)
    : engine::ComponentT<TimeManager>(other), maximumFrameTime(other.maximumFrameTime), timeStamp(other.timeStamp) {}

TimeManager::~TimeManager() {
    if (instance_ == this) instance_ = nullptr;
}

void TimeManager::Awake() {
    if (instance_ && instance_ != this) engine::Log::Error("More than one TimeManager found in the scene.");
    // The newest manager takes over even after the error above.
    instance_ = this;
    paused = false;
}

void TimeManager::Start() { engine::Time::SetTimeScale(1.0f); }

void TimeManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

std::int32_t TimeManager::TimeStamp() const {
    // Whole seconds of game time are added to the stored start: 1000 with 12.7 seconds played
    // gives 1012.
    return timeStamp + static_cast<std::int32_t>(std::trunc(engine::Time::GameTime()));
}

float TimeManager::FrameTime() {
    // This covers Pause(false), which leaves the engine's time scale running.
    if (paused) return 0.0f;
    return std::min(engine::Time::DeltaTime(), MaxFrameTime());
}

float TimeManager::MaxFrameTime() { return instance_ ? instance_->maximumFrameTime : DefaultMaximumFrameTime; }

void TimeManager::Pause(bool setTimeScale) {
    paused = true;
    if (setTimeScale) engine::Time::SetTimeScale(0.0f);
    OnGamePaused();
}

void TimeManager::UnPause(bool setTimeScale) {
    paused = false;
    // The scale returns to 1, not to its value before the pause; the float overload sets another
    // speed.
    if (setTimeScale) engine::Time::SetTimeScale(1.0f);
    OnGameUnPaused();
}

void TimeManager::UnPause(float newTimeScale) {
    paused = false;
    engine::Time::SetTimeScale(newTimeScale);
    OnGameUnPaused();
}

void TimeManager::TogglePause(bool setTimeScale) {
    if (paused) {
        UnPause(setTimeScale);
    } else {
        Pause(setTimeScale);
    }
}

void TimeManager::SetTimeScale(float timeScale) { engine::Time::SetTimeScale(timeScale); }

void TimeManager::OnGamePaused() { GamePaused.Invoke(this); }
void TimeManager::OnGameUnPaused() { GameUnPaused.Invoke(this); }

}  // namespace TarnGame
