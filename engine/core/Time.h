#pragma once

namespace engine {

// Frame timing. The engine advances it once per frame; game code reads it.
class TimeState {
public:
    void Advance(double unscaledDelta);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // This frame's step in full precision, as the clock took it (after the stall limit).
    double UnscaledStep() const { return unscaledStep_; }
    // Makes the current frame's deltas those of another run's frame, leaving the
    // accumulated times as they are (a replay takes over a battle mid-frame).
    void AdoptFrame(double unscaledStep, float timeScale);
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    double GameTime() const { return gameTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    int FrameCount() const { return frameCount_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float limit) { maximumDeltaTime_ = limit; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double unscaledStep_ = 0.0;
    float timeScale_ = 1.0f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    int frameCount_ = 0;
    int targetFrameRate_ = 45;
    float fixedDeltaTime_ = 0.02f;
    // A frame longer than this (a stall, a debugger) counts as this long.
    float maximumDeltaTime_ = 1.0f / 3.0f;
};

// Shorthand for the running engine's timing.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double UnscaledTime();
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static float FixedDeltaTime();
};

}  // namespace engine
