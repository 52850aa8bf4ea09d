/*
 * Provides sign-in, score keeping and a leaderboard screen without a network. Authenticate and
 * ReportScore post their work, and Update runs it, so their answers arrive through callbacks and
 * not from the call itself. Scores go to store_, and Standings merges the player's best with the
 * rivals from the settings. Initialize has to take effect before a sign-in is decided, and scores
 * are kept only while authenticated_ is true.
 */
#include "game/sdk/GameServicesClient.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "game/sdk/LeaderboardScreen.h"

namespace TarnGame {
namespace {

void Debug(bool enabled, const std::string& text) {
    if (enabled) engine::Log::Debug("[OfflineGameServices] " + text);
}

}  // namespace

// Absent fields keep their defaults, but a listed rival must have both a player and a score, or
// the whole section is refused. shownRows is at least 1. The false marks a rival's row as not the
// player's.
GameServicesSettings GameServicesSettings::FromJson(const nlohmann::json& section, const std::string& file) {
    GameServicesSettings s;
    try {
        s.playerName = section.value("playerName", s.playerName);
        s.signInFails = section.value("signInFails", s.signInFails);
        s.screenTemplate = section.value("screenTemplate", s.screenTemplate);
        s.shownRows = std::max(1, section.value("shownRows", s.shownRows));
        if (const auto rivals = section.find("rivals"); rivals != section.end())
            for (const nlohmann::json& rival : *rivals)
                s.rivals.push_back({rival.at("player").get<std::string>(), rival.at("score").get<std::int64_t>(), false});
    } catch (const std::exception& e) {
        throw engine::ContentError(file + ": services: " + e.what());
    }
    return s;
}

GameServicesClient::~GameServicesClient() {
    if (instance_ == this) instance_ = nullptr;
}

GameServicesClient& GameServicesClient::Instance() {
    // The new component registers itself in Awake, which must have run before instance_ is read
    // below.
    if (!instance_) SdkHostNode()->AddComponent<GameServicesClient>();
    return *instance_;
}

void GameServicesClient::Awake() {
    instance_ = this;
    try {
        // A refused section throws before the assignment, so the settings keep their defaults as a
        // whole.
        settings = GameServicesSettings::FromJson(SdkSettingsSection("services"), "Sdk/OfflineSdk");
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string(e.what()) + "; the game-services stand-in keeps its defaults");
    }
}

void GameServicesClient::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void GameServicesClient::Update() { callbacks_.Run(); }

void GameServicesClient::Initialize(bool enableSavedGames) {
    initialized_ = true;
    savedGames_ = enableSavedGames;
}

// The conditions are read when the callback runs, not when it is posted, so an Initialize made
// after this call but before that moment still counts. A failed attempt also ends an earlier
// sign-in.
void GameServicesClient::Authenticate(std::function<void(bool)> done) {
    callbacks_.Post([this, done = std::move(done)] {
        authenticated_ = initialized_ && active_ && !settings.signInFails;
        Debug(debugLog_, authenticated_ ? "signed in as " + settings.playerName : "sign-in failed");
        if (done) done(authenticated_);
    });
}

void GameServicesClient::ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    callbacks_.Post([this, score, leaderboardId, done = std::move(done)] {
        // The sign-in test comes first, so a signed-out player's score does not reach the store
        // and done receives false.
        const bool kept = authenticated_ && store_.Submit(leaderboardId, settings.playerName, score);
        Debug(debugLog_, "score " + std::to_string(score) + " to " + leaderboardId + (kept ? " kept" : " refused"));
        if (done) done(kept);
    });
}

// With rivals at 500 and 300 and a player's best of 300, the order is 500, the rival's 300, then
// the player. This relies on the player being added last and on the sort being stable. A player
// without a best score gets no row.
std::vector<LeaderboardEntry> GameServicesClient::Standings(const std::string& leaderboardId) {
    std::vector<LeaderboardEntry> entries = settings.rivals;
    const LeaderboardStore::Standing* standing = store_.Find(leaderboardId);
    if (standing && standing->best) entries.push_back({settings.playerName, *standing->best, true});
    // Equal scores: the one who got there first (a rival) stays ahead.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    return entries;
}

// A signed-out player is signed in first, and the screen then opens from the callback in a later
// Update.
void GameServicesClient::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (authenticated_) {
        OpenScreen(leaderboardId);
        return;
    }
    Authenticate([this, leaderboardId](bool signedIn) {
        if (signedIn) OpenScreen(leaderboardId);
        else engine::Log::Warning("[OfflineGameServices] the leaderboard needs a signed-in player");
    });
}

void GameServicesClient::OpenScreen(const std::string& leaderboardId) {
    // Checked before the old screen is removed, so a bad id leaves an open leaderboard in place.
    if (!LeaderboardStore::IsValidId(leaderboardId)) {
        engine::Log::Error("leaderboard id '" + leaderboardId + "' is not a plain name; nothing is shown");
        return;
    }
    // Keeps a single leaderboard open: a second request replaces the screen instead of stacking
    // another on top.
    if (screen_) engine::Node::Destroy(screen_.Get());
    engine::Node* node = nullptr;
    try {
        node = engine::Instantiate(settings.screenTemplate, GetNode());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[OfflineGameServices] ") + e.what());
    }
    LeaderboardScreen* screen = node ? node->GetComponent<LeaderboardScreen>() : nullptr;
    if (!screen) {
        engine::Log::Error("[OfflineGameServices] the leaderboard template " + settings.screenTemplate +
                           " has no LeaderboardScreen");
        // A node without the screen component could not be filled, so it is removed and screen_ is
        // not pointed at it.
        if (node) engine::Node::Destroy(node);
        return;
    }
    screen_ = node;
    // The standings are worked out at this moment; the screen is handed that list, and this class
    // does not update it when later scores come in.
    screen->Show(leaderboardId, Standings(leaderboardId), settings.shownRows);
}

}  // namespace TarnGame
