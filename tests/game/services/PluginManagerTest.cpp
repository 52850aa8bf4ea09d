/*
 * Runs the advert and plugin start-up on a simulated advert SDK, frame by frame. PluginManager
 * starts the SDK, which initialises, loads a rewarded video and an interstitial, and reports back
 * through events that grant rewards and start the next load. Settings, stored preferences and the
 * remote settings file must be in place before StartPlugins, because they are read as the plugins
 * start. The last tests switch to the overlay of the shipped content and follow its countdown, its
 * closing rules and the reward callback.
 */
#include <functional>

#include "ServicesFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sdk/AdOverlay.h"
#include "game/sdk/AdsSdk.h"
#include "game/sdk/RemoteSettings.h"
#include "game/services/PluginManager.h"

using namespace TarnGame;

namespace {

constexpr const char* kInterstitial = "test-interstitial";
constexpr const char* kRewarded = "test-rewarded";

class PluginManagerTest : public ServicesTest {
protected:
    using ServicesTest::ServicesTest;

    // The advert SDK with its settings adjusted before the plugins start.
    AdsSdk& Sdk(const std::function<void(AdsSdkSettings&)>& adjust = nullptr) {
        // Instance() provides the SDK before any plugin exists, which leaves room to change its
        // settings ahead of the first load.
        AdsSdk& sdk = AdsSdk::Instance();
        if (adjust) adjust(sdk.settings);
        return sdk;
    }
    PluginManager* StartPlugins() {
        // Keeps data that the test loaded itself, so a changed key or unit id reaches the plugins.
        if (!data) LoadGameData();
        PluginManager* plugins = AddService<PluginManager>();
        engine.StepFrames(1);
        return plugins;
    }
    // Tests the condition before each step, so one that already holds costs no frame. The default
    // limit of 600 frames is 13.3 s at 45 frames a second.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.StepFrames(1);
        }
        // The last step may have met the condition, so it is tested once more after the loop.
        return done();
    }
    bool RewardedReady() { return AdsSdk::Instance().IsRewardedAdReady(kRewarded); }
    bool InterstitialReady() { return AdsSdk::Instance().IsInterstitialReady(kInterstitial); }
};

TEST_F(PluginManagerTest, StartUpInitialisesTheSdkAndLoadsBothAdverts) {
    AdsSdk& sdk = Sdk();
    PluginManager* plugins = StartPlugins();
    EXPECT_EQ(PluginManager::Instance(), plugins);
    ASSERT_NE(plugins->AdsManager(), nullptr);
    EXPECT_EQ(plugins->AdsManager()->interstitialAdUnitId, kInterstitial);
    EXPECT_EQ(plugins->AdsManager()->rewardedAdUnitId, kRewarded);
    // A single frame has passed, while initialising takes 0.2 s, or nine frames.
    EXPECT_FALSE(sdk.IsInitialized());
    ASSERT_TRUE(StepUntil([&] { return RewardedReady() && InterstitialReady(); }));
    EXPECT_TRUE(sdk.HasUserConsent());
    EXPECT_FALSE(sdk.IsAgeRestrictedUser());
    EXPECT_FALSE(sdk.DoNotSell());
    EXPECT_TRUE(engine::Log::Contains("You've successfully logged in"));
    EXPECT_TRUE(plugins->IsRewardedAdsReady());
}

TEST_F(PluginManagerTest, ARewardedVideoGrantsItsRewardOnceAndTheNextOneLoads) {
    AdsSdk& sdk = Sdk();
    PluginManager* plugins = StartPlugins();
    ASSERT_TRUE(StepUntil([&] { return RewardedReady(); }));
    int rewards = 0;
    plugins->ShowRewardAds([&] { ++rewards; });
    // The video is spent when it is shown, not when it ends, so a second request straight away
    // would find nothing ready.
    EXPECT_FALSE(RewardedReady()) << "the shown video is used up";
    engine.StepFrames(3);
    EXPECT_EQ(rewards, 1);

    // A second reward event after one ShowRewardAds finds no callback.
    sdk.OverlayCompleted(AdKind::Rewarded, kRewarded);
    engine.StepFrames(3);
    EXPECT_EQ(rewards, 1);
    // 90 frames are two seconds, enough for one load of a second.
    EXPECT_TRUE(StepUntil([&] { return RewardedReady(); }, 90)) << "hidden: the next video loads";
}

TEST_F(PluginManagerTest, WithoutALoadedVideoTheCallbackWaitsForTheNextReward) {
    Sdk();
    PluginManager* plugins = StartPlugins();
    int rewards = 0;
    EXPECT_FALSE(plugins->IsRewardedAdsReady());
    // Nothing is loaded yet, so no video appears, but the callback is stored all the same.
    plugins->ShowRewardAds([&] { ++rewards; });
    engine.StepFrames(5);
    EXPECT_EQ(rewards, 0) << "nothing is shown";
    ASSERT_TRUE(StepUntil([&] { return RewardedReady(); }));
    // A new request replaces the waiting callback.
    int replaced = 0;
    // Only one callback is held at a time: the reward of this video goes to the newer one, and the
    // first is dropped without being called.
    plugins->ShowRewardAds([&] { ++replaced; });
    engine.StepFrames(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(replaced, 1);
}

TEST_F(PluginManagerTest, FailedLoadsAreRetriedThreeSecondsLater) {
    // The count applies to each unit by itself, which is why both of them end with three attempts.
    AdsSdk& sdk = Sdk([](AdsSdkSettings& s) { s.failFirstLoads = 2; });
    StartPlugins();
    // Initialise 0.2 s, then each attempt takes 1 s and a failure waits 3 s.
    ASSERT_TRUE(StepUntil([&] { return sdk.LoadAttempts(AdKind::Rewarded, kRewarded) == 1; }));
    EXPECT_FALSE(RewardedReady());
    // Shorter than the 3 s wait, so the second attempt cannot have begun, whether or not the first
    // had already failed when it was counted.
    engine.StepFrames(static_cast<int>(2.5f * 45));
    EXPECT_EQ(sdk.LoadAttempts(AdKind::Rewarded, kRewarded), 1) << "no retry before 3 s";
    // Two failures and one success need 0.2 + 1 + 3 + 1 + 3 + 1 = 9.2 s from the start. More than
    // 2.5 s of that are over, so a limit of nine more seconds is ample.
    ASSERT_TRUE(StepUntil([&] { return RewardedReady() && InterstitialReady(); }, 9 * 45));
    EXPECT_EQ(sdk.LoadAttempts(AdKind::Rewarded, kRewarded), 3);
    EXPECT_EQ(sdk.LoadAttempts(AdKind::Interstitial, kInterstitial), 3);
}

TEST_F(PluginManagerTest, AUnitWithoutFillKeepsRetryingAtTheRetryPace) {
    AdsSdk& sdk = Sdk([](AdsSdkSettings& s) { s.noFillUnits = {kRewarded}; });
    PluginManager* plugins = StartPlugins();
    // Attempts begin at about 0.2, 4.2, 8.2, 12.2 and 16.2 s, and a sixth would begin only after
    // 20 s. One fewer is allowed for the rounding to frames.
    engine.StepFrames(20 * 45);
    const int attempts = sdk.LoadAttempts(AdKind::Rewarded, kRewarded);
    EXPECT_GE(attempts, 4);
    EXPECT_LE(attempts, 5) << "one attempt per 4 s (load and wait), not a tight loop";
    int rewards = 0;
    plugins->ShowRewardAds([&] { ++rewards; });
    engine.StepFrames(10);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(InterstitialReady()) << "the other unit is unaffected";
}

TEST_F(PluginManagerTest, TheSdkWithoutAKeyNeverInitialises) {
    // Cleared before the plugins start and pass the key on. The 5 s below are far more than the
    // 0.2 s an ordinary start needs.
    LoadGameData().pluginManagerConfig.mediationSdkKey.clear();
    AdsSdk& sdk = Sdk();
    PluginManager* plugins = StartPlugins();
    engine.StepFrames(5 * 45);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(engine::Log::Contains("no SDK key", engine::LogLevel::Error));
    EXPECT_FALSE(plugins->IsRewardedAdsReady());
}

TEST_F(PluginManagerTest, InterstitialsFollowThePercentageOfTheirMoment) {
    AdsSdk& sdk = Sdk();
    int shown = 0;
    // Counts adverts as they are hidden. In this presentation they finish by themselves within the
    // frames that request steps.
    sdk.OnInterstitialHiddenEvent.Add([&](const std::string&) { ++shown; });
    PluginManager* plugins = StartPlugins();
    // Waits for a loaded advert first, since a missing one would look like a refused one. The seed
    // is set directly before the request, so the first number drawn decides it.
    auto request = [&](AdsPosition position, std::uint32_t seed) {
        EXPECT_TRUE(StepUntil([&] { return InterstitialReady(); }, 200));
        engine::Random::Seed(seed);
        plugins->RequestInterstitial(position);
        engine.StepFrames(2);
    };
    // Seeds whose first draw from 0-99 is 0, and is not.
    std::uint32_t zero = 0, nonZero = 0;
    // 0 marks a seed not yet found, so the search begins at 1. It runs until a seed of each sort
    // is known.
    for (std::uint32_t seed = 1; !zero || !nonZero; ++seed) {
        engine::RandomState probe(seed);
        (probe.Range(0, 100) == 0 ? zero : nonZero) = seed;
    }

    request(AdsPosition::GameEnd, nonZero);  // end = 100 by default
    EXPECT_EQ(shown, 1);
    // The draw must not be above the percentage: with start = 0 a draw of 0 still shows the
    // advert, while any other draw does not.
    request(AdsPosition::GameStart, nonZero);  // start = 0 by default
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(InterstitialReady()) << "kept for the next moment";
    request(AdsPosition::GameStart, zero);
    EXPECT_EQ(shown, 2);
    // The middle percentage is 100 by default, so this draw passes as any other would.
    request(AdsPosition::GameMiddle, nonZero);
    EXPECT_EQ(shown, 3);
}

TEST_F(PluginManagerTest, StoredPercentagesApplyUntilRemoteValuesArrive) {
    // Stored before the plugins start, as if left by an earlier run. Only "end" is present, so the
    // other percentages keep their defaults.
    engine::Preferences::SetInt("remote_data_end", 0);
    AdsSdk& sdk = Sdk();
    int shown = 0;
    sdk.OnInterstitialHiddenEvent.Add([&](const std::string&) { ++shown; });
    PluginManager* plugins = StartPlugins();
    ASSERT_TRUE(StepUntil([&] { return InterstitialReady(); }));
    EXPECT_EQ(plugins->AdsManager()->remoteData.end, 0);
    EXPECT_EQ(plugins->AdsManager()->remoteData.middle, 100);
    // With end = 0 a draw of 0 would still show the advert, so a seed with another first draw is
    // needed to see it refused.
    std::uint32_t seed = 1;
    while (engine::RandomState(seed).Range(0, 100) == 0) ++seed;
    engine::Random::Seed(seed);
    plugins->RequestInterstitial(AdsPosition::GameEnd);
    engine.StepFrames(2);
    EXPECT_EQ(shown, 0);
    // The fallback of -1 would reveal a missing entry, which a fallback of 0 would hide.
    EXPECT_EQ(engine::Preferences::GetInt("remote_data_end", -1), 0) << "no settings file: nothing is overwritten";
}

TEST_F(PluginManagerTest, ARemoteSettingsFileSetsAndStoresThePercentages) {
    // Holds three usable integers and one string, and leaves "banner" out, so skipped and absent
    // keys are tested beside good ones.
    engine::DataFolder::Write(RemoteSettings::kFileName, R"({"start": 25, "end": 40, "cbi": 3, "middle": "lots"})");
    PluginManager* plugins = StartPlugins();
    engine.StepFrames(2);
    const RemoteData& remote = plugins->AdsManager()->remoteData;
    EXPECT_EQ(remote.start, 25);
    EXPECT_EQ(remote.end, 40);
    EXPECT_EQ(remote.middle, 100) << "a value that is not an integer is skipped";
    EXPECT_EQ(remote.cbi, 3);
    EXPECT_EQ(remote.banner, 0);
    EXPECT_TRUE(engine::Log::Contains("'middle' is not a 32-bit integer", engine::LogLevel::Warning));
    EXPECT_EQ(engine::Preferences::GetInt("remote_data_start", -1), 25);
    EXPECT_EQ(engine::Preferences::GetInt("remote_data_end", -1), 40);
    // The whole set is stored, including the default that stood in for the unusable value.
    EXPECT_EQ(engine::Preferences::GetInt("remote_data_middle", -1), 100);
}

TEST_F(PluginManagerTest, ABadRemoteSettingsFileIsLoggedAndIgnored) {
    // Broken JSON, an array and a bare number: only a JSON object is accepted, so Parse returns no
    // value for these.
    for (const char* text : {"{not json", "[1, 2, 3]", "42"}) {
        EXPECT_FALSE(RemoteSettings::Parse(text).has_value()) << text;
    }
    // 5000000000 is above the 32-bit limit of 2147483647. Only that key is dropped; the object
    // itself still parses. A negative number is passed on unchanged.
    EXPECT_FALSE(RemoteSettings::Parse(R"({"start": 5000000000})")->contains("start"));
    EXPECT_EQ(RemoteSettings::Parse(R"({"start": -3})")->at("start"), -3);

    engine::Preferences::SetInt("remote_data_start", 7);
    // The object is cut off after a readable "start", and that 1 must not be used: the stored 7
    // stays in force in memory and in the preferences.
    engine::DataFolder::Write(RemoteSettings::kFileName, "{\"start\": 1,");
    engine::Log::ClearCapture();
    PluginManager* plugins = StartPlugins();
    engine.StepFrames(2);
    EXPECT_TRUE(engine::Log::Contains("remote_settings.json is not a JSON object", engine::LogLevel::Error));
    EXPECT_EQ(plugins->AdsManager()->remoteData.start, 7);
    EXPECT_EQ(engine::Preferences::GetInt("remote_data_start", -1), 7);
}

// The overlay in the shipped content, as a window run shows it.
class AdOverlayTest : public PluginManagerTest {
protected:
    AdOverlayTest() : PluginManagerTest(kShipped) {}
    // The settings have to be changed between loading the data and starting the plugins. The
    // ASSERT ends the test here if no video loads, since without one there is nothing to show.
    void SetUp() override {
        LoadGameData();
        Sdk([](AdsSdkSettings& s) {
            s.presentation = AdPresentation::Overlay;
            s.loadSeconds = 0.5f;
        });
        plugins = StartPlugins();
        ASSERT_TRUE(StepUntil([&] { return AdsSdk::Instance().IsRewardedAdReady(RewardedUnit()); }));
    }
    // The shipped data has its own unit ids, so the test constants above do not apply here.
    const std::string& RewardedUnit() const { return data->pluginManagerConfig.androidRewardedId; }
    // Looks through the roots of the persistent scene, where the overlay lives, and returns null
    // when none is open. Callers use that to tell that it has closed.
    AdOverlay* Overlay() {
        std::vector<AdOverlay*> found;
        for (std::size_t i = 0; i < engine.Scenes().Persistent().RootCount(); ++i)
            engine.Scenes().Persistent().GetRoot(i)->GetComponentsInChildren(found);
        return found.empty() ? nullptr : found.front();
    }
    PluginManager* plugins = nullptr;
};

TEST_F(AdOverlayTest, ARewardedVideoCountsDownOnRealTimeAndRewardsAtTheEnd) {
    int rewards = 0;
    plugins->ShowRewardAds([&] { ++rewards; });
    AdOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->countdown->GetText(), "Reward in 15 s");
    EXPECT_TRUE(overlay->CanClose()) << "a rewarded video can be skipped";
    engine::Time::SetTimeScale(0.0f);  // a result screen pauses the game behind it
    // Ten seconds pass while game time stands still. The countdown falls from 15 to 5, so it must
    // run on unscaled time.
    engine.StepFrames(45 * 10);
    EXPECT_EQ(overlay->countdown->GetText(), "Reward in 5 s");
    EXPECT_EQ(rewards, 0);
    engine::RenderModule::Get().DrawFrame();
    // The remaining 5 s and two frames of margin for rounding and for the reward to be passed on.
    engine.StepFrames(45 * 5 + 2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(overlay->countdown->GetText(), "Reward earned!");
    // Earning the reward does not close the overlay; it stays until Close, which must not grant a
    // second reward.
    EXPECT_TRUE(AdsSdk::Instance().IsShowing());
    overlay->Close();
    engine.StepFrames(2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(AdsSdk::Instance().IsShowing());
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdOverlayTest, ASkippedVideoLeavesTheCallbackForTheNextReward) {
    int rewards = 0;
    plugins->ShowRewardAds([&] { ++rewards; });
    engine.StepFrames(45 * 3);
    // Closed after 3 of the 15 seconds, so no reward is due, but the callback stays stored.
    Overlay()->Close();
    engine.StepFrames(2);
    EXPECT_EQ(rewards, 0);
    ASSERT_TRUE(StepUntil([&] { return AdsSdk::Instance().IsRewardedAdReady(RewardedUnit()); }));
    // Shown through the SDK and not through ShowRewardAds, which would replace the waiting
    // callback and spoil the test.
    AdsSdk::Instance().ShowRewardedAd(RewardedUnit());
    engine.StepFrames(45 * 15 + 2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdOverlayTest, AnInterstitialCanBeClosedAfterTwoSeconds) {
    ASSERT_TRUE(StepUntil([&] { return AdsSdk::Instance().IsInterstitialReady(data->pluginManagerConfig.androidInterstitialId); }));
    plugins->RequestInterstitial(AdsPosition::GameEnd);
    AdOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Kind(), AdKind::Interstitial);
    EXPECT_FALSE(overlay->CanClose());
    EXPECT_FALSE(overlay->closeButton->GetNode()->ActiveInHierarchy());
    // Called before closing is allowed, so it must have no effect. The check after the wait shows
    // that it was not merely delayed.
    overlay->Close();
    // 85 frames are 1.89 s, just short of the two seconds. The six frames further on make 2.02 s,
    // just past them.
    engine.StepFrames(45 * 2 - 5);
    EXPECT_NE(Overlay(), nullptr) << "closing too early does nothing";
    EXPECT_FALSE(overlay->CanClose());
    engine.StepFrames(6);
    EXPECT_TRUE(overlay->CanClose());
    EXPECT_TRUE(overlay->closeButton->GetNode()->ActiveInHierarchy());
    // Goes through the button and not Close(), so the connection between the two is tested as
    // well.
    overlay->closeButton->Press();
    engine.StepFrames(2);
    EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
