/*
 * Keeps the frame clock: Advance limits the measured step to 0..maximumDeltaTime_, derives the
 * scaled and unscaled deltas from it and adds to the running times. The static Time functions
 * forward to the TimeState of the current Engine.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// A 0.5 s stall under the default limit counts as 1/3 s; at time scale 0.5, game time then moves
// about 0.167 s. The totals add up the double step, not the rounded float deltas.
void TimeState::Advance(double unscaledDelta) {
    const double clamped = std::clamp(unscaledDelta, 0.0, static_cast<double>(maximumDeltaTime_));
    unscaledStep_ = clamped;
    unscaledDeltaTime_ = static_cast<float>(clamped);
    deltaTime_ = static_cast<float>(clamped * timeScale_);
    unscaledTime_ += clamped;
    gameTime_ += clamped * timeScale_;
    ++frameCount_;
}

void TimeState::AdoptFrame(double unscaledStep, float timeScale) {
    // Set first, since deltaTime_ below is computed from the new scale.
    SetTimeScale(timeScale);
    unscaledStep_ = std::clamp(unscaledStep, 0.0, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(unscaledStep_);
    deltaTime_ = static_cast<float>(unscaledStep_ * timeScale_);
}

float Time::DeltaTime() { return Engine::Current().Timing().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().Timing().UnscaledDeltaTime(); }
float Time::TimeScale() { return Engine::Current().Timing().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().Timing().SetTimeScale(scale); }
double Time::GameTime() { return Engine::Current().Timing().GameTime(); }
double Time::UnscaledTime() { return Engine::Current().Timing().UnscaledTime(); }
int Time::FrameCount() { return Engine::Current().Timing().FrameCount(); }
int Time::TargetFrameRate() { return Engine::Current().Timing().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Current().Timing().SetTargetFrameRate(fps); }
float Time::FixedDeltaTime() { return Engine::Current().Timing().FixedDeltaTime(); }

}  // namespace engine
