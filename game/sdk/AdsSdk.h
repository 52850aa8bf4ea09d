#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/sdk/SdkHost.h"

namespace TarnGame {

enum class AdKind { Interstitial, Rewarded };

// How a shown advert appears: the full-screen overlay, or completed at once
// without one. Auto picks the overlay with a window and completes at once headless.
enum class AdPresentation { Auto, Overlay, Instant };

struct AdsSdkSettings {
    float initSeconds = 0.25f;
    // How long a load takes before the advert is ready (or the load fails).
    float loadSeconds = 1.5f;
    // The first this many loads of every unit fail, as a network without fill does.
    std::int32_t failFirstLoads = 0;
    // Units that never fill.
    std::vector<std::string> noFillUnits;
    float rewardedSeconds = 15.0f;
    float interstitialCloseSeconds = 2.0f;
    AdPresentation presentation = AdPresentation::Auto;
    std::string overlayTemplate = "Prefab/Sdk/AdOverlay";

    // Throws ContentError naming `file` when a field has the wrong type.
    static AdsSdkSettings FromJson(const nlohmann::json& section, const std::string& file);
};

struct AdReward {
    std::string label = "reward";
    std::int32_t amount = 1;
};

// The advertising mediation SDK, offline: an SDK key, initialisation, consent
// flags, and for each advert unit load, is-ready and show, with the SDK's events.
// Loads complete after a short delay of real time and can fail (by settings);
// shown adverts play as a full-screen overlay or complete at once. Every event
// is delivered from this component's Update on a later frame.
class AdsSdk : public engine::ComponentT<AdsSdk> {
public:
    // Error codes carried by the failure events.
    static constexpr std::int32_t kErrorNoFill = 204;
    static constexpr std::int32_t kErrorNotInitialized = -5601;
    static constexpr std::int32_t kErrorNotReady = -24;
    static constexpr std::int32_t kErrorNoOverlay = -23;

    AdsSdk() = default;
    // A copy holds no adverts and no listeners.
    AdsSdk(const AdsSdk& other) : engine::ComponentT<AdsSdk>(other), settings(other.settings) {}
    ~AdsSdk() override;

    static AdsSdk& Instance();
    static AdsSdk* TryInstance() { return instance_; }

    AdsSdkSettings settings;

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // Reports OnSdkInitializedEvent shortly; without an SDK key it logs an error and never does.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    void SetHasUserConsent(bool consent) { userConsent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    bool HasUserConsent() const { return userConsent_; }
    bool IsAgeRestrictedUser() const { return ageRestricted_; }
    bool DoNotSell() const { return doNotSell_; }

    void LoadInterstitial(const std::string& unitId) { Load(AdKind::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const { return IsReady(AdKind::Interstitial, unitId); }
    void ShowInterstitial(const std::string& unitId) { Show(AdKind::Interstitial, unitId); }
    void LoadRewardedAd(const std::string& unitId) { Load(AdKind::Rewarded, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const { return IsReady(AdKind::Rewarded, unitId); }
    void ShowRewardedAd(const std::string& unitId) { Show(AdKind::Rewarded, unitId); }
    // An advert is on screen.
    bool IsShowing() const { return !showing_.empty(); }

    engine::Event<> OnSdkInitializedEvent;
    engine::Event<const std::string&> OnInterstitialLoadedEvent;
    engine::Event<const std::string&, std::int32_t> OnInterstitialLoadFailedEvent;
    engine::Event<const std::string&, std::int32_t> OnInterstitialAdFailedToDisplayEvent;
    engine::Event<const std::string&> OnInterstitialHiddenEvent;
    engine::Event<const std::string&> OnRewardedAdLoadedEvent;
    engine::Event<const std::string&, std::int32_t> OnRewardedAdLoadFailedEvent;
    engine::Event<const std::string&, std::int32_t> OnRewardedAdFailedToDisplayEvent;
    engine::Event<const std::string&> OnRewardedAdDisplayedEvent;
    engine::Event<const std::string&> OnRewardedAdClickedEvent;
    engine::Event<const std::string&> OnRewardedAdHiddenEvent;
    engine::Event<const std::string&, const AdReward&> OnRewardedAdReceivedRewardEvent;

    // The overlay's reports: the advert ran to its end (a rewarded one earns its
    // reward), was clicked, or was closed.
    void OverlayCompleted(AdKind kind, const std::string& unitId);
    void OverlayClicked(AdKind kind, const std::string& unitId);
    void OverlayClosed(AdKind kind, const std::string& unitId);

    // Loads asked of a unit so far (for tests and the report).
    std::int32_t LoadAttempts(AdKind kind, const std::string& unitId) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        std::int32_t attempts = 0;
    };
    using UnitKey = std::pair<AdKind, std::string>;

    void Load(AdKind kind, const std::string& unitId);
    bool IsReady(AdKind kind, const std::string& unitId) const;
    void Show(AdKind kind, const std::string& unitId);
    engine::Sequence LoadAfterDelay(AdKind kind, std::string unitId);
    engine::Sequence InitializeAfterDelay();
    bool Fills(const Unit& unit, const std::string& unitId) const;
    void PostLoadFailed(AdKind kind, const std::string& unitId, std::int32_t code);
    void PostDisplayFailed(AdKind kind, const std::string& unitId, std::int32_t code);
    void CompleteAtOnce(AdKind kind, const std::string& unitId);
    bool OpenOverlay(AdKind kind, const std::string& unitId);
    bool UseOverlay() const;

    static inline AdsSdk* instance_ = nullptr;

    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool userConsent_ = false;
    bool ageRestricted_ = false;
    bool doNotSell_ = false;
    std::map<UnitKey, Unit> units_;
    std::string showing_;
    engine::Ref<engine::Node> overlay_;
    SdkCallbacks callbacks_;
};

}  // namespace TarnGame
