/*
 * Buttons and a counter that play rewarded adverts and turn them into tickets and follow-up
 * actions. They hand a closure to AdTickets::Watch, which passes it to the plugin manager; it may
 * run after the button is gone, so closures that need the component hold a Ref and test it.
 * ButtonWatchAds and ButtonAdsProgress add the ticket themselves, while AdsButton adds none and
 * leaves it to its callback, as AdsDisplay does. Apart from AdsDisplay, which sets itself up in
 * Start, the buttons ignore presses until Init has been called.
 */
#include "game/screens/home/AdButtons.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "game/services/PluginManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenView.h"

namespace TarnGame {

// Without game data there is no profile to hold the ticket, so the call does nothing.
void AdTickets::AddTicket() {
    if (!StrategyGameData::Instance) return;
    StrategyGameProfile& profile = StrategyGameData::Instance->profile;
    profile.SetAdsCount(profile.AdsCount() + 1);
}

// Without a plugin manager the reward is dropped, not run, so a caller must not count on it being
// called.
void AdTickets::Watch(std::function<void()> reward) {
    PluginManager* plugins = PluginManager::Instance();
    if (!plugins) {
        engine::Log::Warning("no advert can be shown: the plugin manager is not running");
        return;
    }
    plugins->ShowRewardAds(std::move(reward));
}

// The label is set before the button is looked up, so a node without a Button still shows its text
// but gets no click handler.
void ButtonWatchAds::Init(const std::string& ltlocalizationKey, std::function<void()> successEvent) {
    adsAvailableKey = ltlocalizationKey;
    if (buttonText) buttonText->SetText(LTLocalization::GetText(adsAvailableKey));
    button = GetNode()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("Ads Button 为空");
        return;
    }
    button->onClick.Set([successEvent = std::move(successEvent)] {
        ScreenView::PlayTone("UI_Click");
        // The closure copies successEvent and does not capture this, so the ticket is added even
        // if the button has been destroyed meanwhile. Whatever successEvent itself captures must
        // live long enough on its own.
        AdTickets::Watch([successEvent] {
            AdTickets::AddTicket();
            if (successEvent) successEvent();
        });
    });
}

void ButtonWatchAds::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(buttonText, fields, "buttonText");
}

void ButtonWatchAds::RemapRefs(const engine::RefRemap& remap) {
    remap(button);
    remap(buttonText);
}

// The "notice" child is optional: without it a wait runs the same way but shows no count.
void AdsButton::Init(std::function<void()> callback) {
    button = GetNode()->GetComponent<engine::Button>();
    adsFinishCallback = std::move(callback);
    if (button) button->onClick.Set([this] { Press(); });
    engine::Node* notice = GetNode()->Find("notice");
    loadingAdsNoticeText = notice ? notice->GetComponent<engine::Text>() : nullptr;
    if (!loadingAdsNoticeText) engine::Log::Warning(GetNode()->Name() + ": the advert button has no notice");
    HideNotice();
}

// A press during a wait is ignored, so two waits never run side by side. Otherwise a ready advert
// plays at once and one that is not ready starts the wait. Loading() asks whether the sequence
// still runs, so loading_ need not be cleared when the wait ends by itself.
void AdsButton::Press() {
    if (Loading()) return;
    PluginManager* plugins = PluginManager::Instance();
    if (plugins && plugins->IsRewardedAdsReady()) {
        // The callback is passed as a copy, which keeps the member for the next press.
        AdTickets::Watch(adsFinishCallback);
        return;
    }
    loading_ = StartSequence(WaitForAdvert());
}

// Checks for an advert first and only then updates the notice, once per real second. Counting from
// 0, an advert that becomes ready during the second pause shows "ads loading 0", then "ads loading
// 1", and plays at the third check. There is no time limit: the wait ends when an advert is ready
// or the component is deactivated.
engine::Sequence AdsButton::WaitForAdvert() {
    for (;;) {
        PluginManager* plugins = PluginManager::Instance();
        if (plugins && plugins->IsRewardedAdsReady()) {
            HideNotice();
            AdTickets::Watch(adsFinishCallback);
            co_return;
        }
        if (loadingAdsNoticeText) {
            loadingAdsNoticeText->GetNode()->SetActive(true);
            loadingAdsNoticeText->SetText("ads loading " + std::to_string(adsLoadingTime));
        }
        ++adsLoadingTime;
        co_await engine::WaitRealSeconds(1.0f);
    }
}

void AdsButton::HideNotice() {
    if (loadingAdsNoticeText) loadingAdsNoticeText->GetNode()->SetActive(false);
}

void AdsButton::OnDisable() {
    // Deactivation ends the sequence; a later press may start a new one.
    loading_ = 0;
    HideNotice();
    // The next wait after a deactivation counts from 0 again.
    adsLoadingTime = 0;
}

void AdsDisplay::Start() {
    Show();
    if (!watchAdsBtn) return;
    // The reward may come after the display is gone: the ticket is earned all the same.
    watchAdsBtn->Init([self = engine::Ref<AdsDisplay>(this)] {
        // AdsButton adds no ticket of its own, so this is the one ticket for the advert.
        AdTickets::AddTicket();
        if (!self) return;
        TarnEventManager::Instance().PostNotification(TarnEventType::WATCHADS_END, self.Get());
        self->Show();
    });
}

// The flag keeps a repeated enable from adding a second listener. If the game data does not exist
// yet, the next enable tries again.
void AdsDisplay::OnEnable() {
    if (!subscribed_ && StrategyGameData::Instance) {
        listener_ = StrategyGameData::Instance->profile.AdsFinishedEvent.Add([this] { Show(); });
        subscribed_ = true;
    }
    Show();
}

// The flag is cleared even when the game data is gone, so that the next enable subscribes to
// whichever profile exists then.
void AdsDisplay::OnDisable() {
    if (subscribed_ && StrategyGameData::Instance) StrategyGameData::Instance->profile.AdsFinishedEvent.Remove(listener_);
    subscribed_ = false;
}

void AdsDisplay::Show() {
    if (coinText && StrategyGameData::Instance)
        coinText->SetText(std::to_string(StrategyGameData::Instance->profile.AdsCount()));
}

void AdsDisplay::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(coinText, fields, "coinText");
    reader.ComponentRef(watchAdsBtn, fields, "watchAdsBtn");
}

void AdsDisplay::RemapRefs(const engine::RefRemap& remap) {
    remap(coinText);
    remap(watchAdsBtn);
}

// Returns the record only while the game data that was current at Init is still the current one.
// Once that data has been replaced, the raw pointer may dangle, so callers get null and must test
// for it.
TarnGameObject* ButtonAdsProgress::Record() const {
    const auto owner = owner_.lock();
    return owner && owner == StrategyGameData::Instance ? record_ : nullptr;
}

void ButtonAdsProgress::Init(TarnGameObject* record, std::function<void()> finishedEvent) {
    record_ = record;
    owner_ = StrategyGameData::Instance;
    adsFinishedEvent = std::move(finishedEvent);
    auto* button = GetNode()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("Ads Button 为空");
        return;
    }
    Refresh();
    button->onClick.Set([this] {
        ScreenView::PlayTone("UI_Click");
        AdTickets::Watch([self = engine::Ref<ButtonAdsProgress>(this)] {
            // The record is looked up when the advert ends, not when the button is pressed. If the
            // button is gone or the game data was replaced, the record's own count stays as it is,
            // but the ticket is still added.
            TarnGameObject* watched = self ? self->Record() : nullptr;
            if (watched && watched->privateAds) watched->SetAdsFinished(watched->AdsFinished() + 1);
            AdTickets::AddTicket();
            if (!self) return;
            self->Refresh();
            // The subclass hook runs after the figures are redrawn and before the callback given
            // to Init.
            self->OnAdsFinished();
            if (self->adsFinishedEvent) self->adsFinishedEvent();
        });
    });
}

// A record with privateAds counts its own adverts; the others share the profile's ticket count.
// With adsNeed 5, a count of 2 fills the bar to 0.4 and reads "2/5"; a count of 7 fills it to 1
// while the text still reads "7/5".
void ButtonAdsProgress::Refresh() {
    const TarnGameObject* record = Record();
    if (!record || !StrategyGameData::Instance) return;
    const std::int32_t watched = record->privateAds ? record->AdsFinished() : StrategyGameData::Instance->profile.AdsCount();
    // A record not sold for tickets has no advert price to fill towards.
    const float fill = record->adsNeed > 0 ? static_cast<float>(watched) / static_cast<float>(record->adsNeed) : 1.0f;
    if (progressBar) progressBar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    if (progressText) progressText->SetText(std::to_string(watched) + "/" + std::to_string(record->adsNeed));
}

void ButtonAdsProgress::OnEnable() { Refresh(); }

void ButtonAdsProgress::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(progressBar, fields, "progressBar");
    reader.ComponentRef(progressText, fields, "progressText");
}

void ButtonAdsProgress::RemapRefs(const engine::RefRemap& remap) {
    remap(progressBar);
    remap(progressText);
}

}  // namespace TarnGame
