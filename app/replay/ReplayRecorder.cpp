/*
 * Builds up one Replay in memory while a battle runs and saves it under a name fixed at the start.
 * The battle hooks open, mark and close the recording, and PreUpdate adds to it in between. The
 * open flag guards all of this: outside a battle the calls return at once. Leaving a battle also
 * thins out the folder, and shutting down counts as leaving.
 */
#include "app/replay/ReplayRecorder.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "app/replay/BattleSetup.h"
#include "app/replay/ContentDigest.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/WholeFile.h"
#include "game/battle/FightSceneManager.h"
#include "game/data/StrategyGameData.h"

namespace app {
namespace {

// Room for a long battle's input, so that recording grows its buffers rarely.
constexpr std::size_t kStreamReserve = 64 * 1024;
constexpr std::size_t kTimesReserve = 256;

// Stage ids come from the content: only their plain characters go into a file name.
std::string FileNamePart(std::string_view text) {
    // Slashes and dots fall away too, so a stage id cannot point outside the folder: "a/b.1" gives
    // "ab1". An id with nothing left gives "stage".
    std::string part;
    for (char c : text)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')
            part.push_back(c);
    return part.empty() ? "stage" : part.substr(0, 32);
}

}  // namespace

ReplayRecorder::ReplayRecorder(engine::Engine& engine, std::filesystem::path dataDir, Run run)
    : engine_(engine), folder_(std::move(dataDir) / kFolder), run_(std::move(run)) {
    using TarnGame::FightSceneHooks;
    FightSceneHooks::battleStarting = [this](TarnGame::FightSceneManager& manager) { Begin(manager); };
    FightSceneHooks::battleDecided = [this](bool won) { Decided(won); };
    FightSceneHooks::battleLeft = [this] { Left(); };
    // A replay whose writing was cut off (a crash, a kill) leaves its temporary file.
    engine::whole_file::RemoveStaleTemporaries(folder_);
}

ReplayRecorder::~ReplayRecorder() {
    using TarnGame::FightSceneHooks;
    FightSceneHooks::battleStarting = nullptr;
    FightSceneHooks::battleDecided = nullptr;
    FightSceneHooks::battleLeft = nullptr;
}

void ReplayRecorder::Begin(TarnGame::FightSceneManager&) {
    if (open_) Left();  // set up again (the test panel): the first battle is over
    const auto& data = TarnGame::StrategyGameData::Instance;
    replay_ = Replay{};
    replay_.gameVersion = run_.gameVersion;
    // Read with the stage (once a process), not on the frame that decides the battle.
    replay_.contentDigest = ContentDigest(run_.assetsDir);
    replay_.scene = engine_.Scenes().Active().Name();
    replay_.stage = data ? data->currentStageId : std::string();
    replay_.mode = TarnGame::StrategyGameData::InEndlessMode() ? "endless" : "main";
    replay_.autoplay = run_.autoplay;
    replay_.fps = run_.fps;
    replay_.seed = run_.seed;
    replay_.setup = CaptureBattleSetup();
    replay_.random = engine_.Rng().Save();
    replay_.fixedAccumulator = engine_.FixedAccumulator();
    replay_.firstStep = engine_.Timing().UnscaledStep();
    replay_.timeScale = engine_.Timing().TimeScale();
    if (const auto* input = engine_.GetModule<engine::InputModule>()) replay_.input = input->SaveFrame();
    replay_.inputStream.reserve(kStreamReserve);
    replay_.frameTimes.reserve(kTimesReserve);
    startFrame_ = engine_.FrameCount();
    lastInputFrame_ = 0;
    // The name is built from the replay's stage and mode, so both must be filled in by now. It is
    // kept for the whole battle, so the write on leaving replaces the one made on the decision.
    file_ = NewFileName();
    open_ = true;
}

void ReplayRecorder::PreUpdate() {
    if (!open_) return;
    const int frame = engine_.FrameCount() - startFrame_;
    // Frame 0 is skipped, as Begin has saved its state, and so is a second call within one frame.
    if (frame <= replay_.frameCount) return;
    replay_.frameCount = frame;
    const double step = engine_.Timing().UnscaledStep();
    // Steps are compared exactly, since playback must repeat them as they were: 0.02, 0.02, 0.03
    // become the runs {2, 0.02} and {1, 0.03}.
    if (replay_.frameTimes.empty() || replay_.frameTimes.back().seconds != step)
        replay_.frameTimes.push_back({1, step});
    else
        ++replay_.frameTimes.back().count;
    const auto* input = engine_.GetModule<engine::InputModule>();
    if (!input || (input->AppliedThisFrame().empty() && input->ClicksThisFrame().empty())) return;
    // Stored as the distance from the last frame with input: input on frames 5 and 12 gives 5 and
    // 7.
    AppendReplayFrame(replay_.inputStream, frame - lastInputFrame_, input->AppliedThisFrame(), input->ClicksThisFrame());
    lastInputFrame_ = frame;
}

void ReplayRecorder::Decided(bool won) {
    // Only the first decision counts. The battle stays open afterwards, so frames go on being
    // added until it is left.
    if (!open_ || !replay_.result.empty()) return;
    replay_.result = won ? "won" : "lost";
    replay_.decidedFrame = engine_.FrameCount() - startFrame_;
    Write();
}

void ReplayRecorder::Left() {
    if (!open_) return;
    // Closed before writing, so that a Shutdown after the battle was left does nothing more.
    open_ = false;
    Write();
    KeepNewest();
}

void ReplayRecorder::Shutdown() { Left(); }

void ReplayRecorder::Write() {
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    std::string error;
    if (engine::whole_file::WriteAtomically(file_, EncodeReplay(replay_), error)) return;
    // A full or read-only disk costs the replays, not the battle, and one line.
    if (!warned_) engine::Log::Warning("cannot keep the battle's replay: " + error);
    warned_ = true;
}

void ReplayRecorder::KeepNewest() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder_, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        if (it->path().extension() == kExtension && it->is_regular_file(error)) files.push_back(it->path());
    if (files.size() <= kKept) return;
    // Names begin with the time they were made, so name order is age order.
    std::sort(files.begin(), files.end());
    // With 23 files and kKept at 20, indexes 0 to 2 go, the oldest three.
    for (std::size_t i = 0; i + kKept < files.size(); ++i) std::filesystem::remove(files[i], error);
}

std::filesystem::path ReplayRecorder::NewFileName() const {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC, so that a change of time zone or to summer time cannot put a newer name before an older
    // one.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stem = std::string(stamp) + "-" + FileNamePart(replay_.stage) + (replay_.mode == "endless" ? "-endless" : "");
    std::error_code error;
    for (int n = 1;; ++n) {
        // Two digits keep name order right: 02 sorts before 10. Battles of one stage begun in the
        // same second get 01, 02 and so on; 99 is taken even if it exists, which ends the loop.
        const std::string count = (n < 10 ? "0" : "") + std::to_string(n);
        std::filesystem::path candidate = folder_ / (stem + "-" + count + kExtension);
        if (!std::filesystem::exists(candidate, error) || n >= 99) return candidate;
    }
}

}  // namespace app
