#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace TarnGame {

// The local player's standing on each leaderboard, one file per leaderboard in the
// data folder ("leaderboard_<id>.json"), read on first use and written whole on
// every change. A leaderboard keeps the best score reported, as the real service
// does. A file that cannot be read as a standing is kept aside under a
// ".corrupt-" name and the board starts empty.
class LeaderboardStore {
public:
    struct Standing {
        std::string player;
        std::optional<std::int64_t> best;
        std::int32_t submissions = 0;
    };

    static std::string FileName(std::string_view leaderboardId);
    // Leaderboard ids become file names: letters, digits, '_' and '-' only.
    static bool IsValidId(std::string_view leaderboardId);

    // Nothing for an id that is not valid.
    const Standing* Find(const std::string& leaderboardId);
    // False when the id is not valid or the file could not be written.
    bool Submit(const std::string& leaderboardId, const std::string& player, std::int64_t score);

    // The standing in a file's text; nothing when it is not one for this leaderboard.
    static std::optional<Standing> Parse(std::string_view text, std::string_view leaderboardId);
    static std::string Serialize(const Standing& standing, std::string_view leaderboardId);

private:
    Standing& Load(const std::string& leaderboardId);

    std::map<std::string, Standing, std::less<>> boards_;
    // Boards whose file is there but could not be read: never written over.
    std::set<std::string, std::less<>> unreadable_;
};

}  // namespace TarnGame
