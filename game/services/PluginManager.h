#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdsMediationManager.h"
#include "game/services/AdsPosition.h"

namespace TarnGame {

// One of the framework's global services, added by start-up: the one entry point
// to the advert and game-services SDKs. Screens never talk to the SDKs directly.
class PluginManager : public engine::ComponentT<PluginManager> {
public:
    PluginManager() = default;
    // A copy has no advert manager of its own until it starts.
    PluginManager(const PluginManager& other) : engine::ComponentT<PluginManager>(other) {}
    ~PluginManager() override;

    static PluginManager* Instance() { return instance; }

    void RequestInterstitial(AdsPosition position);
    // True when a rewarded video is loaded; otherwise starts loading one.
    bool IsRewardedAdsReady();
    // Keeps `cb` until a reward is received; shows a video when one is loaded.
    void ShowRewardAds(std::function<void()> cb);
    void ShowBanner(bool) {}
    void HideBanner() {}
    void LogEvent(const std::string&, const std::string&, const std::string&, std::int64_t) {}
    void ShowLeaderBoard();
    void SubmitScore(std::int64_t score);

    AdsMediationManager* AdsManager() { return adsManager.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AdsMediationManager& Ads();
    const PluginManagerConfig& Config() const;

    static inline PluginManager* instance = nullptr;
    std::unique_ptr<AdsMediationManager> adsManager;
};

}  // namespace TarnGame
