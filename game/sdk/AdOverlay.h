#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sdk/AdsSdk.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TarnGame {

// The full-screen advert: a dimmed screen with the sponsor's card and a countdown
// on real time (a paused game does not hold the advert). A rewarded advert earns
// its reward when the countdown ends and can be skipped before, without reward;
// an interstitial can be closed once its countdown ends.
//
// Template fields: title, countdown, closeButton, closeLabel, card (paths of
// nodes below the root), and the texts rewardedTitle, interstitialTitle,
// rewardCountdown and closeCountdown (with "{0}" for the seconds), rewardGranted,
// skipText, closeText.
class AdOverlay : public engine::ComponentT<AdOverlay> {
public:
    // Starts the advert; the overlay reports to the SDK and removes itself when closed.
    void Begin(AdKind kind, std::string unitId, float seconds);

    AdKind Kind() const { return kind_; }
    float Remaining() const { return remaining_; }
    bool Completed() const { return completed_; }
    bool CanClose() const;
    // Closes it as its button would; nothing while it cannot be closed.
    void Close();

    void Update() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeLabel;
    engine::Ref<engine::Button> card;

    std::string rewardedTitle = "Watch to the end to earn your reward";
    std::string interstitialTitle = "Sponsored";
    std::string rewardCountdown = "Reward in {0} s";
    std::string closeCountdown = "Close in {0} s";
    std::string rewardGranted = "Reward earned!";
    std::string skipText = "Skip";
    std::string closeText = "Close";

private:
    void ShowCountdown();
    void Finish();
    static void SetText(engine::Text* text, std::string value);

    AdKind kind_ = AdKind::Rewarded;
    std::string unitId_;
    float remaining_ = 0.0f;
    int shownSeconds_ = -1;
    bool started_ = false;
    bool completed_ = false;
    bool closed_ = false;
};

}  // namespace TarnGame
