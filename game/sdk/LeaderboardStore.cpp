/*
 * Keeps one standing per leaderboard in memory, backed by a JSON file for each. Find and Submit
 * check the id first and then go through Load, which reads a file once and answers from boards_
 * afterwards. Submit writes the new standing to disk before it changes the one in memory, so a
 * failed write leaves both the cached best and the submission count as they were. Boards listed in
 * unreadable_ are updated in memory only.
 */
#include "game/sdk/LeaderboardStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/data/SaveFile.h"

namespace TarnGame {
namespace {

// Returns null when the engine has no data folder module; callers then carry on in memory. The
// static flag limits the warning to one per run, as this is reached on every submission.
engine::DataFolderModule* Folder() {
    engine::DataFolderModule* folder = engine::Engine::Current().GetModule<engine::DataFolderModule>();
    static bool warned = false;
    if (!folder && !warned) {
        warned = true;
        engine::Log::Warning("there is no data folder: leaderboards live in memory only");
    }
    return folder;
}

}  // namespace

std::string LeaderboardStore::FileName(std::string_view leaderboardId) {
    return "leaderboard_" + std::string(leaderboardId) + ".json";
}

bool LeaderboardStore::IsValidId(std::string_view leaderboardId) {
    return leaderboardId.size() <= 64 && SaveFile::IsPlainName(leaderboardId);
}

std::optional<LeaderboardStore::Standing> LeaderboardStore::Parse(std::string_view text, std::string_view leaderboardId) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line rejects.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto board = root.find("leaderboard");
    const auto player = root.find("player");
    const auto best = root.find("best");
    const auto submissions = root.find("submissions");
    // The id stored inside must match the one asked for, so a file copied or renamed from another
    // board is refused.
    if (board == root.end() || !board->is_string() || board->get<std::string>() != leaderboardId) return std::nullopt;
    if (player == root.end() || !player->is_string()) return std::nullopt;
    // A null best is valid: it stands for a board without a score and is what Serialize writes for
    // an empty optional.
    if (best == root.end() || !(best->is_null() || best->is_number_integer())) return std::nullopt;
    // JSON integers may be unsigned 64-bit. Without this check 9223372036854775808 would turn into
    // a negative best when read as int64.
    if (best->is_number_unsigned() && best->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    // An unsigned count above INT64_MAX turns negative in the int64 read, so the test for less
    // than zero rejects it too.
    if (submissions == root.end() || !submissions->is_number_integer() || submissions->get<std::int64_t>() < 0 ||
        submissions->get<std::int64_t>() > INT32_MAX)
        return std::nullopt;
    Standing standing;
    standing.player = player->get<std::string>();
    if (!best->is_null()) standing.best = best->get<std::int64_t>();
    standing.submissions = submissions->get<std::int32_t>();
    return standing;
}

std::string LeaderboardStore::Serialize(const Standing& standing, std::string_view leaderboardId) {
    nlohmann::json root;
    root["leaderboard"] = std::string(leaderboardId);
    root["player"] = standing.player;
    root["best"] = standing.best ? nlohmann::json(*standing.best) : nlohmann::json(nullptr);
    root["submissions"] = standing.submissions;
    return root.dump(2) + "\n";
}

LeaderboardStore::Standing& LeaderboardStore::Load(const std::string& leaderboardId) {
    if (auto found = boards_.find(leaderboardId); found != boards_.end()) return found->second;
    // The entry is created before the file is read, so a missing or bad file is also remembered as
    // an empty board and not read again. References into a std::map survive later insertions,
    // which lets callers hold on to the result.
    Standing& standing = boards_[leaderboardId];
    engine::DataFolderModule* folder = Folder();
    if (!folder) return standing;
    const std::string file = FileName(leaderboardId);
    const std::optional<std::string> text = folder->Read(file);
    if (!text) {
        // A file that exists but gives no text may still hold a good standing, so the board is
        // marked to keep Submit from replacing it.
        if (folder->Exists(file)) {
            unreadable_.insert(leaderboardId);
            engine::Log::Error("leaderboard file " + file +
                               " could not be read; it is left as it is, and scores on this board are not saved this run");
        }
        return standing;
    }
    if (std::optional<Standing> read = Parse(*text, leaderboardId)) {
        standing = std::move(*read);
        return standing;
    }
    const std::string kept = SaveFile::MoveAside(file);
    engine::Log::Error("leaderboard file " + file + " is not a valid standing; " +
                       (kept.empty() ? std::string("it is left as it is") : "it is kept as " + kept) +
                       " and the leaderboard starts empty");
    return standing;
}

// The pointer refers to the cached entry itself, so it shows later submissions to the same board.
const LeaderboardStore::Standing* LeaderboardStore::Find(const std::string& leaderboardId) {
    if (!IsValidId(leaderboardId)) return nullptr;
    return &Load(leaderboardId);
}

bool LeaderboardStore::Submit(const std::string& leaderboardId, const std::string& player, std::int64_t score) {
    if (!IsValidId(leaderboardId)) {
        engine::Log::Error("leaderboard id '" + leaderboardId + "' is not a plain name; no score is kept");
        return false;
    }
    Standing& standing = Load(leaderboardId);
    // Changes are made on a copy, which replaces the cached standing only once the write has
    // succeeded.
    Standing next = standing;
    next.player = player;
    // The count stops at INT32_MAX, since one more would overflow and Parse would refuse a larger
    // value.
    next.submissions = standing.submissions < INT32_MAX ? standing.submissions + 1 : standing.submissions;
    if (!next.best || score > *next.best) next.best = score;
    // The score still counts for this run, but false tells the caller that it was not stored.
    if (unreadable_.count(leaderboardId)) {
        standing = std::move(next);
        return false;
    }
    if (engine::DataFolderModule* folder = Folder())
        if (!folder->Write(FileName(leaderboardId), Serialize(next, leaderboardId))) return false;
    standing = std::move(next);
    return true;
}

}  // namespace TarnGame
