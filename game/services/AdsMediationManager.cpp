/*
 * Connects the game's advert requests to the advert SDK and to the remote percentages.
 * Construction loads the stored percentages, asks for fresh ones and starts the SDK; once that
 * reports ready, the ad events are subscribed and the first loads begin. From then on events keep
 * the cycle going: a failed load is retried after a delay, while a hidden or undisplayable ad is
 * followed by a new load at once. Each subscription leaves an undo closure in unsubscribe_, which
 * the destructor runs.
 */
#include "game/services/AdsMediationManager.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/sdk/AdsSdk.h"
#include "game/sdk/RemoteSettings.h"

namespace TarnGame {
namespace {

// Retries wait on real time: a result screen pauses the game while it offers its video.
engine::Sequence After(float seconds, std::function<void()> call) {
    co_await engine::WaitRealSeconds(seconds);
    call();
}

// Adds a handler to the SDK event named by the member pointer and returns the closure that removes
// it. The closure keeps a Ref, so undoing after the SDK component is gone does nothing; sdk itself
// must be valid when this is called.
template <class... Args, class Handler>
std::function<void()> Subscribe(engine::Ref<AdsSdk> sdk, engine::Event<Args...> AdsSdk::*event, Handler handler) {
    const engine::ListenerId id = ((*sdk).*event).Add(std::move(handler));
    return [sdk, event, id] {
        if (sdk) ((*sdk).*event).Remove(id);
    };
}

}  // namespace

AdsMediationManager::AdsMediationManager(const PluginManagerConfig& configuration, engine::Component& owner)
    : config(configuration), owner_(owner) {
    // The stored percentages apply until a remote update arrives, and for the whole run if none
    // does.
    remoteData = RemoteData::Load();

    RemoteSettings& remote = RemoteSettings::Instance();
    remote_ = &remote;
    // The listener is added before ForceUpdate is called, so the update it asks for cannot be
    // missed.
    const engine::ListenerId remoteListener = remote.Updated.Add([this] { OnRemoteSettingsUpdated(); });
    unsubscribe_.push_back([ref = remote_, remoteListener] {
        if (ref) ref->Updated.Remove(remoteListener);
    });
    remote.ForceUpdate();

    bannerAdUnitId = config.androidBannerId;
    interstitialAdUnitId = config.androidInterstitialId;
    rewardedAdUnitId = config.androidRewardedId;
    AdsSdk& sdk = AdsSdk::Instance();
    sdk_ = &sdk;
    // Subscribed before InitializeSdk, so the ready report is caught even if it comes during that
    // call.
    unsubscribe_.push_back(Subscribe(sdk_, &AdsSdk::OnSdkInitializedEvent, [this] { OnSdkInitialized(); }));
    sdk.SetSdkKey(config.mediationSdkKey);
    sdk.InitializeSdk();
}

AdsMediationManager::~AdsMediationManager() {
    for (auto& undo : unsubscribe_) undo();
}

void AdsMediationManager::OnRemoteSettingsUpdated() {
    RemoteSettings* remote = remote_.Get();
    if (!remote) return;
    // A key missing from the remote file gets the default given here, not the value stored
    // earlier: without "middle", the percentage becomes 100 even if 40 was saved.
    remoteData.start = remote->GetInt("start", 100);
    remoteData.middle = remote->GetInt("middle", 100);
    remoteData.end = remote->GetInt("end", 100);
    remoteData.banner = remote->GetInt("banner", 0);
    remoteData.cbi = remote->GetInt("cbi", 0);
    remoteData.cbr = remote->GetInt("cbr", 0);
    // Saved so that the next start has these values from RemoteData::Load before any remote
    // answer.
    remoteData.Save();
}

void AdsMediationManager::OnSdkInitialized() {
    AdsSdk* sdk = sdk_.Get();
    if (!sdk) return;
    // The SDK reports again when it is initialised a second time; the events are subscribed once.
    if (!eventsSubscribed_) {
        eventsSubscribed_ = true;
        SubscribeInterstitialEvents();
        SubscribeRewardedEvents();
    }
    // The loads come after the subscriptions, so that a load failing straight away still reaches
    // its retry handler.
    LoadInterstitial();
    LoadRewardedAd();
    sdk->SetHasUserConsent(true);
    sdk->SetIsAgeRestrictedUser(false);
    sdk->SetDoNotSell(false);
}

void AdsMediationManager::SubscribeInterstitialEvents() {
    using Self = AdsMediationManager;
    // A failed load waits before the next try, while the display events below load again
    // immediately. Retrying without a pause would repeat requests as fast as they fail, for
    // example without a network.
    unsubscribe_.push_back(Subscribe(sdk_, &AdsSdk::OnInterstitialLoadFailedEvent, [this](const std::string&, std::int32_t) {
        RetryLater(&Self::LoadInterstitial);
    }));
    unsubscribe_.push_back(Subscribe(sdk_, &AdsSdk::OnInterstitialAdFailedToDisplayEvent,
                                     [this](const std::string&, std::int32_t) { LoadInterstitial(); }));
    unsubscribe_.push_back(
        Subscribe(sdk_, &AdsSdk::OnInterstitialHiddenEvent, [this](const std::string&) { LoadInterstitial(); }));
}

void AdsMediationManager::SubscribeRewardedEvents() {
    using Self = AdsMediationManager;
    unsubscribe_.push_back(Subscribe(sdk_, &AdsSdk::OnRewardedAdLoadFailedEvent, [this](const std::string&, std::int32_t) {
        RetryLater(&Self::LoadRewardedAd);
    }));
    unsubscribe_.push_back(Subscribe(sdk_, &AdsSdk::OnRewardedAdFailedToDisplayEvent,
                                     [this](const std::string&, std::int32_t) { LoadRewardedAd(); }));
    unsubscribe_.push_back(
        Subscribe(sdk_, &AdsSdk::OnRewardedAdHiddenEvent, [this](const std::string&) { LoadRewardedAd(); }));
    // The reward has its own event, separate from hiding: closing a video only loads the next one,
    // and the player is paid solely through this handler.
    unsubscribe_.push_back(Subscribe(sdk_, &AdsSdk::OnRewardedAdReceivedRewardEvent,
                                     [this](const std::string&, const AdReward&) { OnRewardReceived(); }));
}

// Takes the load method as a member pointer, so both ad kinds share one delay. The sequence runs
// on owner_ but calls back through this, so the manager must still exist when the wait of
// kRetrySeconds ends.
void AdsMediationManager::RetryLater(void (AdsMediationManager::*load)()) {
    owner_.StartSequence(After(kRetrySeconds, [this, load] { (this->*load)(); }));
}

void AdsMediationManager::LoadInterstitial() {
    if (AdsSdk* sdk = sdk_.Get()) sdk->LoadInterstitial(interstitialAdUnitId);
}

void AdsMediationManager::LoadRewardedAd() {
    if (AdsSdk* sdk = sdk_.Get()) sdk->LoadRewardedAd(rewardedAdUnitId);
}

std::int32_t AdsMediationManager::Percentage(AdsPosition position) const {
    switch (position) {
        case AdsPosition::GameStart: return remoteData.start;
        case AdsPosition::GameMiddle: return remoteData.middle;
        case AdsPosition::GameEnd: return remoteData.end;
    }
    // Reached only by a number cast to AdsPosition that matches none of its names.
    return 0;
}

void AdsMediationManager::RequestInterstitial(AdsPosition position) {
    AdsSdk* sdk = sdk_.Get();
    if (!sdk) return;
    const int drawn = engine::Random::Range(0, 100);
    if (drawn <= Percentage(position) && sdk->IsInterstitialReady(interstitialAdUnitId))
        sdk->ShowInterstitial(interstitialAdUnitId);
    // Requested whether or not an ad was shown, so that one can be ready for the next moment of
    // play.
    sdk->LoadInterstitial(interstitialAdUnitId);
}

// Not a pure query: when no video is ready it also asks for one, so a caller that polls this gets
// the load started.
bool AdsMediationManager::IsRewardedAdsReady() {
    AdsSdk* sdk = sdk_.Get();
    if (!sdk) return false;
    if (sdk->IsRewardedAdReady(rewardedAdUnitId)) return true;
    sdk->LoadRewardedAd(rewardedAdUnitId);
    return false;
}

void AdsMediationManager::ShowRewardAds(std::function<void()> cb) {
    // Stored before the video is shown, so a reward reported during ShowRewardedAd already finds
    // it. A second call before the reward replaces the first callback.
    rewardVideoCallback = std::move(cb);
    AdsSdk* sdk = sdk_.Get();
    if (!sdk) return;
    if (sdk->IsRewardedAdReady(rewardedAdUnitId)) sdk->ShowRewardedAd(rewardedAdUnitId);
    sdk->LoadRewardedAd(rewardedAdUnitId);
}

void AdsMediationManager::OnRewardReceived() {
    // A reward event with no callback waiting is ignored, which also covers a repeated report for
    // the same video.
    if (!rewardVideoCallback) return;
    // Cleared first: the reward may itself ask for the next video.
    std::function<void()> reward = std::move(rewardVideoCallback);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly;
    // otherwise the test above could pass again.
    rewardVideoCallback = nullptr;
    reward();
}

}  // namespace TarnGame
