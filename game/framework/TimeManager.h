#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace TarnGame {

// The game's clock: the wall-clock timestamp taken at start-up, advanced by game
// time; the pause state and time scale; the clamped frame time of character motion.
class TimeManager : public engine::ComponentT<TimeManager> {
public:
    static constexpr float DefaultMaximumFrameTime = 0.033f;

    TimeManager() = default;
    TimeManager(const TimeManager& other);
    ~TimeManager() override;

    static TimeManager* Instance() { return instance_; }

    // Seconds since 1970-01-01 00:00:00: the start-up timestamp plus whole seconds of game time.
    std::int32_t TimeStamp() const;
    void SetTimeStamp(std::int32_t value) { timeStamp = value; }

    // 0 while paused; otherwise the frame delta, at most the instance's maximumFrameTime.
    static float FrameTime();
    static float MaxFrameTime();
    static bool Paused() { return paused; }

    void Pause(bool setTimeScale);
    void UnPause(bool setTimeScale);
    void UnPause(float newTimeScale);
    void TogglePause(bool setTimeScale);
    void SetTimeScale(float timeScale);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    float maximumFrameTime = DefaultMaximumFrameTime;
    engine::Event<TimeManager*> GamePaused;
    engine::Event<TimeManager*> GameUnPaused;
    std::int32_t timeStamp = 0;
    static inline bool paused = false;

protected:
    virtual void OnGamePaused();
    virtual void OnGameUnPaused();

private:
    static inline TimeManager* instance_ = nullptr;
};

}  // namespace TarnGame
