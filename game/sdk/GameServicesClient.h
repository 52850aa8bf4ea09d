#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sdk/LeaderboardStore.h"
#include "game/sdk/SdkHost.h"

namespace TarnGame {

struct LeaderboardEntry {
    std::string player;
    std::int64_t score = 0;
    bool local = false;
};

struct GameServicesSettings {
    std::string playerName = "You";
    // Sign-in fails, as it does on a device without an account.
    bool signInFails = false;
    // The other players' scores on every leaderboard (the offline service has no others).
    std::vector<LeaderboardEntry> rivals;
    std::string screenTemplate = "Prefab/Sdk/Leaderboard";
    std::int32_t shownRows = 10;

    // Throws ContentError naming `file` when a field has the wrong type.
    static GameServicesSettings FromJson(const nlohmann::json& section, const std::string& file);
};

// The game-services client, offline: signs the local player in, keeps the
// leaderboards in the data folder and shows one as a screen. Results reach the
// callbacks from this component's Update on a later frame.
class GameServicesClient : public engine::ComponentT<GameServicesClient> {
public:
    GameServicesClient() = default;
    // A copy is not signed in and holds no standings.
    GameServicesClient(const GameServicesClient& other)
        : engine::ComponentT<GameServicesClient>(other), settings(other.settings) {}
    ~GameServicesClient() override;

    static GameServicesClient& Instance();
    static GameServicesClient* TryInstance() { return instance_; }

    GameServicesSettings settings;

    void Initialize(bool enableSavedGames);
    void SetDebugLog(bool enabled) { debugLog_ = enabled; }
    // Makes this client the platform's social service.
    void Activate() { active_ = true; }
    bool IsActive() const { return active_; }
    bool SavedGamesEnabled() const { return savedGames_; }

    void Authenticate(std::function<void(bool)> done);
    bool IsAuthenticated() const { return authenticated_; }
    const std::string& LocalPlayerName() const { return settings.playerName; }

    // Fails (false) unless signed in and the score was kept.
    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done);
    // The board, best first: the local player's best and the rivals.
    std::vector<LeaderboardEntry> Standings(const std::string& leaderboardId);
    // Opens the leaderboard screen; a player not signed in is signed in first.
    void ShowLeaderboardUI(const std::string& leaderboardId);
    engine::Node* Screen() const { return screen_.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenScreen(const std::string& leaderboardId);

    static inline GameServicesClient* instance_ = nullptr;
    bool initialized_ = false;
    bool savedGames_ = false;
    bool debugLog_ = false;
    bool active_ = false;
    bool authenticated_ = false;
    LeaderboardStore store_;
    engine::Ref<engine::Node> screen_;
    SdkCallbacks callbacks_;
};

}  // namespace TarnGame
