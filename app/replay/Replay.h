#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputEvent.h"

namespace app {

// What the input module took in on one frame of a battle.
struct ReplayFrame {
    int frame = 0;  // counted from the frame the battle was set up in (0)
    std::vector<engine::InputEvent> events;
    std::vector<std::string> clicks;
};

// Frames in a row that took the same time step.
struct FrameTimeRun {
    std::uint32_t count = 0;
    double seconds = 0.0;
};

// A recorded battle: where it was fought, the state it began in, and the input and
// time step of every frame after that, so that the game can fight it again frame
// for frame.
struct Replay {
    static constexpr std::uint32_t kFormat = 1;

    std::string gameVersion;
    std::string contentDigest;

    std::string scene;
    std::string stage;
    std::string mode;  // "main" or "endless"
    bool autoplay = false;
    int fps = 45;
    std::uint32_t seed = 1;
    // The player's side of it: profile, unit levels, line-up, preferences (BattleSetup).
    nlohmann::json setup = nlohmann::json::object();

    // The engine as the battle found it in its first frame.
    engine::RandomState::State random{};
    double fixedAccumulator = 0.0;
    double firstStep = 0.0;
    float timeScale = 1.0f;
    engine::InputModule::FrameState input;

    int frameCount = 0;  // frames after the first
    std::vector<FrameTimeRun> frameTimes;
    // The input frames in the encoded form (AppendReplayFrame); frames without input
    // are left out.
    std::string inputStream;

    std::string result;     // "won", "lost", or empty: left before it was decided
    int decidedFrame = -1;
};

// A replay that cannot be played: the message is for the player.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Adds one frame's input to an encoded stream; grows it by the frame's bytes only.
void AppendReplayFrame(std::string& stream, int gapFromPrevious, const std::vector<engine::InputEvent>& events,
                       const std::vector<std::string>& clicks);
// The frames of an encoded stream, checked against the replay's frame count.
std::vector<ReplayFrame> DecodeReplayFrames(std::string_view stream, int frameCount);

std::string EncodeReplay(const Replay& replay);
// Reads a replay file's bytes; throws ReplayError saying what is wrong with them
// (not a replay, cut short, changed since it was written, or inconsistent).
Replay DecodeReplay(std::string_view bytes);
// Throws ReplayError when the replay was made by another version of the game or
// with other content: it would not play the same battle.
void CheckReplayMatches(const Replay& replay, std::string_view gameVersion, std::string_view contentDigest);

}  // namespace app
