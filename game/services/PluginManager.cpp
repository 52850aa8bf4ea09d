/*
 * Owns the advert manager and passes advert, leaderboard and score requests on to it or to the
 * game-services client. Ads creates the manager on first use, so requests work before Start; Start
 * then brings up game services and signs in.
 */
#include "game/services/PluginManager.h"

#include "engine/platform/Log.h"
#include "game/framework/TarnGameData.h"
#include "game/sdk/GameServicesClient.h"

namespace TarnGame {

PluginManager::~PluginManager() {
    if (instance == this) instance = nullptr;
}

void PluginManager::Awake() { instance = this; }

void PluginManager::OnDestroy() {
    // The advert manager's pending retries run on this component: stop them before it goes.
    StopAllSequences();
    // The advert manager holds a reference to this component, so it is released while the
    // component still exists.
    adsManager.reset();
    if (instance == this) instance = nullptr;
}

const PluginManagerConfig& PluginManager::Config() const {
    // Static because the function returns a reference, which must outlive the call when there is
    // no game data.
    static const PluginManagerConfig none;
    const TarnGameData* data = TarnGameData::Instance();
    return data ? data->pluginManagerConfig : none;
}

AdsMediationManager& PluginManager::Ads() {
    // A caller in the first frame, before Start, finds the manager made for it.
    if (!adsManager) adsManager = std::make_unique<AdsMediationManager>(Config(), *this);
    return *adsManager;
}

void PluginManager::Start() {
    Ads();
    GameServicesClient& services = GameServicesClient::Instance();
    services.Initialize(true);
    services.SetDebugLog(true);
    services.Activate();
    // The callback captures nothing, so it does not matter whether this component still exists
    // when the answer arrives.
    services.Authenticate([](bool success) {
        engine::Log::Info(success ? "You've successfully logged in" : "Login failed for some reason");
    });
}

void PluginManager::RequestInterstitial(AdsPosition position) { Ads().RequestInterstitial(position); }

bool PluginManager::IsRewardedAdsReady() { return Ads().IsRewardedAdsReady(); }

void PluginManager::ShowRewardAds(std::function<void()> cb) { Ads().ShowRewardAds(std::move(cb)); }

void PluginManager::ShowLeaderBoard() { GameServicesClient::Instance().ShowLeaderboardUI(Config().androidLeaderBoardKey); }

void PluginManager::SubmitScore(std::int64_t score) {
    GameServicesClient& services = GameServicesClient::Instance();
    // A score submitted before sign-in is dropped, not queued for later.
    if (!services.IsAuthenticated()) return;
    services.ReportScore(score, Config().androidLeaderBoardKey, [](bool success) {
        engine::Log::Info(success ? "Update Score Success" : "Update Score Fail");
    });
}

}  // namespace TarnGame
