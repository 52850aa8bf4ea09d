#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/PluginManagerConfig.h"
#include "game/services/AdsPosition.h"
#include "game/services/RemoteData.h"

namespace engine {
class Component;
}

namespace TarnGame {

class AdsSdk;
class RemoteSettings;

// The advert logic behind PluginManager: decides by the remote percentages
// whether an interstitial is shown at a moment of play, keeps one interstitial
// and one rewarded video loading, and hands a rewarded video's reward to the
// caller exactly once. Timed retries run on `owner`.
class AdsMediationManager {
public:
    // Seconds before a failed load is tried again.
    static constexpr float kRetrySeconds = 3.0f;

    AdsMediationManager(const PluginManagerConfig& config, engine::Component& owner);
    ~AdsMediationManager();
    AdsMediationManager(const AdsMediationManager&) = delete;
    AdsMediationManager& operator=(const AdsMediationManager&) = delete;

    void RequestInterstitial(AdsPosition position);
    bool IsRewardedAdsReady();
    void ShowRewardAds(std::function<void()> cb);

    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    RemoteData remoteData;
    std::function<void()> rewardVideoCallback;
    PluginManagerConfig config;
    bool cbInterstitalAvailable = false;
    bool cbRewardedAvailable = false;

private:
    void OnRemoteSettingsUpdated();
    void OnSdkInitialized();
    void SubscribeInterstitialEvents();
    void SubscribeRewardedEvents();
    void LoadInterstitial();
    void LoadRewardedAd();
    void RetryLater(void (AdsMediationManager::*load)());
    void OnRewardReceived();
    std::int32_t Percentage(AdsPosition position) const;

    engine::Component& owner_;
    engine::Ref<AdsSdk> sdk_;
    engine::Ref<RemoteSettings> remote_;
    // Undo each subscription when the manager goes, so the SDK never calls into a dead one.
    std::vector<std::function<void()>> unsubscribe_;
    bool eventsSubscribed_ = false;
};

}  // namespace TarnGame
