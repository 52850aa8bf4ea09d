#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/replay/Replay.h"
#include "engine/core/Module.h"

namespace engine {
class Engine;
}

namespace app {

// Fights a recorded battle again: when the battle is set up it takes over the state
// the recording began in (the player's side, the random generator, the frame's time
// and input), then feeds each frame the input and time step it had. The live input
// (window, script) is ignored throughout. After the last recorded frame the run is
// asked to quit; a battle that came out otherwise than recorded fails the run.
class ReplayPlayer : public engine::Module {
public:
    using Fail = std::function<void(const std::string& cause)>;
    // Frames the boot may take before the battle must have been set up.
    static constexpr int kStartWithinFrames = 45 * 60;

    ReplayPlayer(engine::Engine& engine, Replay replay, Fail fail);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void EndFrame() override;
    // The time step of the next frame: the recorded one once the battle runs.
    double NextFrameTime(double fallback);
    bool Finished() const { return finished_; }

private:
    void Begin();
    void Finish();
    std::string Outcome(const std::string& result, int frame) const;

    engine::Engine& engine_;
    Replay replay_;
    std::vector<ReplayFrame> frames_;
    Fail fail_;
    bool started_ = false;
    bool finished_ = false;
    int startFrame_ = 0;
    std::size_t nextInput_ = 0;
    std::size_t timeRun_ = 0;
    std::uint32_t timeRunUsed_ = 0;
    std::string result_;
    int decidedFrame_ = -1;
};

}  // namespace app
