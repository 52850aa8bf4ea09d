/*
 * Steers a battle from a recording through hooks, the end of each frame and requests for the next
 * time step. Setting the battle up triggers the one restore of the recorded state; from then on
 * input is queued one frame ahead and time steps are handed out in order. Frame numbers count from
 * the frame of the set-up. When the recorded frames run out, the two outcomes are compared as
 * text.
 */
#include "app/replay/ReplayPlayer.h"

#include "app/replay/BattleSetup.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "game/battle/FightSceneManager.h"
#include "game/data/StrategyGameData.h"

namespace app {

ReplayPlayer::ReplayPlayer(engine::Engine& engine, Replay replay, Fail fail)
    : engine_(engine), replay_(std::move(replay)), fail_(std::move(fail)) {
    // Decoded before the hooks are set: if the stream makes this throw, no hook is left holding a
    // pointer to an object that was never built.
    frames_ = DecodeReplayFrames(replay_.inputStream, replay_.frameCount);
    if (auto* input = engine_.GetModule<engine::InputModule>()) input->MuteBackends(true);
    using TarnGame::FightSceneHooks;
    FightSceneHooks::battleStarting = [this](TarnGame::FightSceneManager&) { Begin(); };
    FightSceneHooks::battleDecided = [this](bool won) {
        if (started_ && !finished_ && result_.empty()) {
            result_ = won ? "won" : "lost";
            decidedFrame_ = engine_.FrameCount() - startFrame_;
        }
    };
}

ReplayPlayer::~ReplayPlayer() {
    using TarnGame::FightSceneHooks;
    // Both hooks captured this, so they must not outlive the player. The recorder fills the same
    // two hooks, and whichever object sets them last replaces the other's.
    FightSceneHooks::battleStarting = nullptr;
    FightSceneHooks::battleDecided = nullptr;
}

void ReplayPlayer::Begin() {
    if (started_) return;  // set up again (the test panel): the recording covers the first only
    started_ = true;
    startFrame_ = engine_.FrameCount();
    try {
        RestoreBattleSetup(replay_.setup);
    } catch (const ReplayError& e) {
        fail_(e.what());
        finished_ = true;
        return;
    }
    if (const auto& data = TarnGame::StrategyGameData::Instance) {
        data->currentStageId = replay_.stage;
        data->currentGameMode = replay_.mode == "endless" ? TarnGame::GameMode::Endless : TarnGame::GameMode::MainMission;
    }
    engine_.Rng().Restore(replay_.random);
    engine_.SetFixedAccumulator(replay_.fixedAccumulator);
    engine_.Timing().AdoptFrame(replay_.firstStep, replay_.timeScale);
    if (auto* input = engine_.GetModule<engine::InputModule>()) input->RestoreFrame(replay_.input);
}

void ReplayPlayer::EndFrame() {
    if (finished_) return;
    if (!started_) {
        if (engine_.FrameCount() < kStartWithinFrames) return;
        fail_("the replay's battle (" + replay_.scene + ", stage " + replay_.stage + ") was never set up");
        finished_ = true;
        engine_.RequestQuit();
        return;
    }
    // With the set-up on frame 200, the end of frame 200 gives 1, the first recorded frame. For a
    // recording of 3 frames the end of frame 203 gives 4 and finishes.
    const int next = engine_.FrameCount() - startFrame_ + 1;
    if (next > replay_.frameCount) {
        Finish();
        return;
    }
    // Queued now, the input is what the next frame's input step takes in.
    auto* input = engine_.GetModule<engine::InputModule>();
    if (nextInput_ < frames_.size() && frames_[nextInput_].frame == next && input) {
        for (const engine::InputEvent& event : frames_[nextInput_].events) input->Queue(event);
        for (const std::string& click : frames_[nextInput_].clicks) input->QueueUiClick(click);
        ++nextInput_;
    }
}

// Each call uses up one step, so it must be made once for each frame of the battle. Runs of {2,
// 0.02} and {1, 0.03} answer 0.02, 0.02, 0.03 and then the fallback.
double ReplayPlayer::NextFrameTime(double fallback) {
    if (!started_ || finished_ || timeRun_ >= replay_.frameTimes.size()) return fallback;
    const FrameTimeRun& run = replay_.frameTimes[timeRun_];
    if (++timeRunUsed_ >= run.count) {
        ++timeRun_;
        timeRunUsed_ = 0;
    }
    return run.seconds;
}

std::string ReplayPlayer::Outcome(const std::string& result, int frame) const {
    if (result.empty()) return "undecided";
    return result + " on frame " + std::to_string(frame);
}

void ReplayPlayer::Finish() {
    finished_ = true;
    engine_.RequestQuit();
    const std::string recorded = Outcome(replay_.result, replay_.decidedFrame);
    const std::string played = Outcome(result_, decidedFrame_);
    if (recorded != played) {
        fail_("the replay played out otherwise than it was recorded: recorded " + recorded + ", played " + played);
        return;
    }
    engine::Log::Info("replay: stage " + replay_.stage + " played back over " + std::to_string(replay_.frameCount) +
                      " frames, " + played + " as recorded");
}

}  // namespace app
