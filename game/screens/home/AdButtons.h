#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace TarnGame {

class StrategyGameData;
class TarnGameObject;

// Adverts earn tickets: each one watched to its end adds one ticket to the profile
// before the caller's own action runs.
namespace AdTickets {
// Shows a rewarded advert; `reward` runs once it has been watched to the end.
void Watch(std::function<void()> reward);
// Adds one ticket to the profile.
void AddTicket();
}  // namespace AdTickets

// A plain watch-an-advert button with a success action.
class ButtonWatchAds : public engine::ComponentT<ButtonWatchAds> {
public:
    void Init(const std::string& ltlocalizationKey, std::function<void()> successEvent);
    // Fields: buttonText (path from the template's root).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    std::string adsAvailableKey;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
};

// A watch button that waits for an advert to be loaded, counting the seconds in
// its notice, and plays it once it is.
class AdsButton : public engine::ComponentT<AdsButton> {
public:
    void Init(std::function<void()> adsFinishCallback);
    bool Loading() const { return loading_ != 0 && IsSequenceRunning(loading_); }

    void OnDisable() override;

    engine::Ref<engine::Button> button;
    std::function<void()> adsFinishCallback;
    engine::Ref<engine::Text> loadingAdsNoticeText;
    std::int32_t adsLoadingTime = 0;

private:
    void Press();
    engine::Sequence WaitForAdvert();
    void HideNotice();
    engine::SequenceId loading_ = 0;
};

// The ticket counter with its watch button.
class AdsDisplay : public engine::ComponentT<AdsDisplay> {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Fields: coinText, watchAdsBtn (paths from the template's root).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> coinText;
    engine::Ref<AdsButton> watchAdsBtn;

private:
    void Show();
    bool subscribed_ = false;
    std::uint64_t listener_ = 0;
};

// Counts adverts towards a record's ticket price: a bar and "n/price".
class ButtonAdsProgress : public engine::ComponentT<ButtonAdsProgress> {
public:
    virtual void Refresh();
    virtual void OnAdsFinished() {}
    virtual void Init(TarnGameObject* record, std::function<void()> finishedEvent);

    void OnEnable() override;
    // Fields: progressBar, progressText (paths from the template's root).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;
    std::function<void()> adsFinishedEvent;

    TarnGameObject* Record() const;

private:
    TarnGameObject* record_ = nullptr;
    std::weak_ptr<StrategyGameData> owner_;
};

}  // namespace TarnGame
