// The settings dialog (switches stored and heard at once, the rate and mail links,
// the desktop window's settings) and the advert buttons' loading and rewards.
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/screens/home/AdButtons.h"
#include "game/screens/home/SettingView.h"
#include "game/services/DisplaySettings.h"
#include "game/ui/ScreenContexts.h"
#include "tests/game/screens/home/PurseFixture.h"

namespace battletest {
namespace {

using TarnGame::AudioManager;
using TarnGame::ContextManager;
using TarnGame::DisplaySettings;

// Clicks through the settings dialog and the two advert buttons and checks that a change reaches
// the screen text, the stored preferences and the running service alike. The settings tests push
// the dialog over the mode choice, switch something, and then either reopen the dialog or change
// the window behind its back to see whether it keeps up. The advert tests place a button prefab
// directly under the UI root and step frames until the advert bridge has loaded and rewarded a
// video. Waiting is bounded by a frame count, so a reward that never comes fails a test instead of
// hanging it.
class SettingTest : public PurseTest {
protected:
    void Open() {
        ContextManager::Instance().Push<TarnGame::SettingContext>();
        engine.StepFrames(1);
        ASSERT_EQ(Top(), "Setting") << AllErrors();
    }
    // Lets seven frames pass before counting, so a click sound still on its way is included. The
    // count covers the whole list of played sounds, so callers compare totals and do not expect a
    // fresh start at zero.
    int ClicksAfterFlush() {
        engine.StepFrames(7);
        return ClicksHeard();
    }
};

TEST_F(SettingTest, SwitchesAreStoredHeardAtOnceAndShownByTheirTexts) {
    Open();
    EXPECT_EQ(TextAt("Setting/box_2/title"), Key("1003"));
    EXPECT_EQ(TextAt("Setting/box_2/Button_music/Text"), Key("1001"));
    EXPECT_EQ(TextAt("Setting/box_2/Button_sound/Text"), Key("1031"));

    Click("Setting/box_2/Button_music");
    EXPECT_FALSE(AudioManager::Instance()->MusicStatus());
    // The default passed here is 1, so reading 0 proves that the switch was written; a missing key
    // would read as on. The sound check below works the same way.
    EXPECT_EQ(engine::Preferences::GetInt("music", 1), 0);
    EXPECT_EQ(TextAt("Setting/box_2/Button_music/Text"), Key("1002"));
    EXPECT_FALSE(Shown("Setting/box_2/Button_music/musicOn"));
    EXPECT_TRUE(Shown("Setting/box_2/Button_music/musicOff"));
    // Sound is still on here, so turning music off must have been heard. This total is the
    // baseline for the silent click that follows.
    const int heard = ClicksAfterFlush();
    EXPECT_GE(heard, 1);

    Click("Setting/box_2/Button_sound");
    EXPECT_EQ(engine::Preferences::GetInt("sound", 1), 0);
    EXPECT_EQ(TextAt("Setting/box_2/Button_sound/Text"), Key("1032"));
    EXPECT_TRUE(Shown("Setting/box_2/Button_sound/soundOff"));
    EXPECT_EQ(ClicksAfterFlush(), heard) << "turning sound off makes no click";

    // Reopened, the dialog is built anew from the stored switches.
    Click("Setting/Button_close");
    EXPECT_EQ(Top(), "ChooseView");
    engine.StepFrames(1);
    Open();
    EXPECT_EQ(TextAt("Setting/box_2/Button_music/Text"), Key("1002"));
    EXPECT_EQ(TextAt("Setting/box_2/Button_sound/Text"), Key("1032"));
}

TEST_F(SettingTest, RateAndFeedbackOpenTheirLinks) {
    Open();
    Click("Setting/box_2/Button_suggestion");
    Click("Setting/box_2/Button_rate");
    // Links are recorded in the order of the clicks: the mail link first, the rating link second.
    const auto& opened = engine::UrlOpener::Opened();
    ASSERT_EQ(opened.size(), 2u) << AllErrors();
    // rfind with position 0 can match only at the very start, so a result of 0 means that the link
    // begins with this text.
    EXPECT_EQ(opened[0].rfind("mailto:" + TarnGame::TarnGameData::Instance()->pluginManagerConfig.developerEmail + "?subject=", 0), 0u);
    // A space in the mail link has to be escaped as %20 to be valid in a URL.
    EXPECT_NE(opened[0].find("%20"), std::string::npos);
    EXPECT_NE(opened[1].find("id="), std::string::npos) << opened[1];
}

TEST_F(SettingTest, TheWindowSettingsAreKeptAndTheSizeStepsThroughTheOffer) {
    Open();
    // The steps below count on starting windowed at 1280 × 720; the next size offered is then 1600
    // × 900.
    EXPECT_FALSE(DisplaySettings::Fullscreen());
    EXPECT_EQ(TextAt("Setting/box_2/Button_fullscreen/Text"), Key("5002"));
    EXPECT_EQ(TextAt("Setting/box_2/Button_size/Text"), Key("5003") + "\n1280 × 720");
    Click("Setting/box_2/Button_size");
    EXPECT_EQ(DisplaySettings::WindowSize(), glm::ivec2(1600, 900));
    EXPECT_EQ(TextAt("Setting/box_2/Button_size/Text"), Key("5003") + "\n1600 × 900");

    Click("Setting/box_2/Button_fullscreen");
    EXPECT_TRUE(DisplaySettings::Fullscreen());
    EXPECT_EQ(engine::Preferences::GetInt(DisplaySettings::kFullscreenKey), 1);
    EXPECT_EQ(TextAt("Setting/box_2/Button_fullscreen/Text"), Key("5001"));
    // Uses the module directly because the refusal is the expected result: its click returns false
    // when the button does not answer, as here while fullscreen is on.
    EXPECT_FALSE(engine.GetModule<engine::UiModule>()->Click("Setting/box_2/Button_size"))
        << "no windowed size while the window fills the screen";

    // F11 (or a dragged window) under the open dialog: it shows what the window does.
    DisplaySettings::ToggleFullscreen();
    // The switch was made outside the dialog, so the dialog gets a frame to notice it before its
    // text is read.
    engine.StepFrames(1);
    EXPECT_EQ(TextAt("Setting/box_2/Button_fullscreen/Text"), Key("5002"));
    EXPECT_TRUE(engine.GetModule<engine::UiModule>()->Click("Setting/box_2/Button_size"));

    // The largest size wraps to the smallest; a size from a hand-edited store falls back.
    auto* view = Ui("Setting")->GetComponent<TarnGame::SettingView>();
    EXPECT_EQ(view->NextWindowSize({2560, 1440}), glm::ivec2(1280, 720));
    // Only the width is spoiled, yet the whole default size must come back, not 99999 paired with
    // the stored height.
    engine::Preferences::SetInt(DisplaySettings::kWidthKey, 99999);
    EXPECT_EQ(DisplaySettings::WindowSize(), DisplaySettings::kDefaultSize);
}

// Adds nothing to PurseTest; it gives the advert tests a suite name of their own.
class AdvertButtonTest : public PurseTest {};

TEST_F(AdvertButtonTest, TheLoadingButtonCountsSecondsUntilAnAdvertIsReadyAndPlaysItOnce) {
    // Long enough for the notice to count at least one full second before the video is ready.
    TarnGame::AdsSdk::Instance().settings.loadSeconds = 3.2f;
    engine.StepFrames(1);
    auto* display = Place<TarnGame::AdsDisplay>("Prefab/Purse/AdsDisplay");
    engine.StepFrames(1);
    // Precondition of the test: with a video already loaded, the click would not lead through the
    // loading notice.
    ASSERT_FALSE(TarnGame::PluginManager::Instance()->IsRewardedAdsReady());
    // Set after the display was placed, so the text can show 4 only if the display follows changes
    // to the profile.
    Profile().SetAdsCount(4);
    EXPECT_EQ(TextAt("AdsDisplay/Text"), "4");

    Click("AdsDisplay/watch");
    EXPECT_EQ(TextAt("AdsDisplay/watch/notice"), "ads loading 0");
    EXPECT_TRUE(Shown("AdsDisplay/watch/notice"));
    Seconds(1.0f);
    EXPECT_EQ(TextAt("AdsDisplay/watch/notice"), "ads loading 1");
    Click("AdsDisplay/watch");  // while loading: nothing new starts
    ASSERT_TRUE(Until([] { return !Shown("AdsDisplay/watch/notice"); })) << AllErrors();
    ASSERT_TRUE(Until([] { return Profile().AdsCount() == 5; })) << AllErrors();
    // Sixty more frames give a second reward, such as one from the extra click during loading,
    // time to arrive and be caught.
    engine.StepFrames(60);
    EXPECT_EQ(Profile().AdsCount(), 5) << "one advert, one ticket";
    EXPECT_EQ(TextAt("AdsDisplay/Text"), "5");
    EXPECT_EQ(PostsOf(TarnEventType::WATCHADS_END).size(), 1u);
    (void)display;
}

TEST_F(AdvertButtonTest, TheProgressButtonCountsTowardsTheTicketPrice) {
    TarnGame::CharacterData record;
    record.adsNeed = 3;
    int finished = 0;
    auto* progress = Place<TarnGame::ButtonAdsProgress>("Prefab/Purse/ButtonAdsProgress");
    // The button keeps working from this record by its address: the change to privateAds further
    // down takes effect without another Init. The record and the counter must therefore outlive
    // the clicks.
    progress->Init(&record, [&] { ++finished; });
    EXPECT_EQ(TextAt("ButtonAdsProgress/progress"), "0/3");
    AdvertLoaded();
    Click("ButtonAdsProgress");
    ASSERT_TRUE(Until([&] { return finished == 1; })) << AllErrors();
    EXPECT_EQ(Profile().AdsCount(), 1);
    EXPECT_EQ(TextAt("ButtonAdsProgress/progress"), "1/3");
    EXPECT_NEAR(progress->progressBar->FillAmount(), 1.0f / 3.0f, 1e-5f);

    // A record that counts its own adverts.
    record.privateAds = true;
    // Waits again so that the second click, too, finds a loaded video.
    AdvertLoaded();
    Click("ButtonAdsProgress");
    ASSERT_TRUE(Until([&] { return finished == 2; })) << AllErrors();
    // The profile's count rises to 2 while the record's own count is 1, so the text 1/3 shows
    // which one is used; the shared count would read 2/3.
    EXPECT_EQ(record.AdsFinished(), 1);
    EXPECT_EQ(Profile().AdsCount(), 2);
    EXPECT_EQ(TextAt("ButtonAdsProgress/progress"), "1/3");
}

}  // namespace
}  // namespace battletest
