/*
 * Runs one advert from its first frame to its removal. Begin sets the texts and listeners, Update
 * counts the time down, Finish marks the end, and Close reports to AdsSdk and destroys the node.
 * The flags started_, completed_ and closed_ move one way, so an overlay serves a single advert.
 * The kind decides what the end of the countdown means: a reward for a rewarded advert, a visible
 * close button for an interstitial.
 */
#include "game/sdk/AdOverlay.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TarnGame {
namespace {

// Fills in the first "{0}"; a pattern without one comes back unchanged.
std::string Format(const std::string& pattern, int seconds) {
    std::string text = pattern;
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

}  // namespace

void AdOverlay::SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Call it once per overlay, since each call adds further click listeners. The listeners hold a Ref
// and test it, so they do nothing once the overlay is gone.
void AdOverlay::Begin(AdKind kind, std::string unitId, float seconds) {
    kind_ = kind;
    unitId_ = std::move(unitId);
    remaining_ = std::max(0.0f, seconds);
    started_ = true;
    SetText(title.Get(), kind == AdKind::Rewarded ? rewardedTitle : interstitialTitle);
    if (engine::Button* button = closeButton.Get()) {
        engine::Ref<AdOverlay> self(this);
        button->onClick.Add([self] {
            if (self) self->Close();
        });
        // An interstitial starts with its button hidden and Finish brings it back. That is why the
        // zero-length case at the end of Begin has to come after this line.
        button->GetNode()->SetActive(kind == AdKind::Rewarded);
    }
    SetText(closeLabel.Get(), kind == AdKind::Rewarded ? skipText : closeText);
    if (engine::Button* sponsor = card.Get()) {
        engine::Ref<AdOverlay> self(this);
        sponsor->onClick.Add([self] {
            if (self && AdsSdk::TryInstance()) AdsSdk::TryInstance()->OverlayClicked(self->kind_, self->unitId_);
        });
    }
    ShowCountdown();
    if (remaining_ <= 0.0f) Finish();
}

bool AdOverlay::CanClose() const { return started_ && !closed_ && (kind_ == AdKind::Rewarded || completed_); }

void AdOverlay::Close() {
    if (!CanClose()) return;
    // Set before the report, so that a second Close, even one made during the report, is turned
    // away by CanClose and the SDK hears of one closing.
    closed_ = true;
    if (AdsSdk* sdk = AdsSdk::TryInstance()) sdk->OverlayClosed(kind_, unitId_);
    engine::Node::Destroy(GetNode());
}

// The completed_ test stops the clock after Finish, which keeps a reward from being reported again
// on later frames.
void AdOverlay::Update() {
    if (!started_ || completed_) return;
    // Real time: the result screens pause the game while their adverts play.
    remaining_ -= engine::Time::UnscaledDeltaTime();
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        Finish();
        return;
    }
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    // Rounds up, so 14.2 s left shows 15 and 0 is not shown while time remains. The text is
    // rewritten when the whole second changes; shownSeconds_ starts at -1 so that the first call
    // writes.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    SetText(countdown.Get(), Format(kind_ == AdKind::Rewarded ? rewardCountdown : closeCountdown, seconds));
}

// Reached from Update, or from Begin when the advert has no length. The overlay stays open
// afterwards until Close.
void AdOverlay::Finish() {
    completed_ = true;
    if (kind_ == AdKind::Rewarded) {
        SetText(countdown.Get(), rewardGranted);
        SetText(closeLabel.Get(), closeText);
        if (AdsSdk* sdk = AdsSdk::TryInstance()) sdk->OverlayCompleted(kind_, unitId_);
    } else {
        SetText(countdown.Get(), std::string());
        if (engine::Button* button = closeButton.Get()) button->GetNode()->SetActive(true);
    }
}

void AdOverlay::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(title, fields, "title");
    reader.ComponentRef(countdown, fields, "countdown");
    reader.ComponentRef(closeButton, fields, "closeButton");
    reader.ComponentRef(closeLabel, fields, "closeLabel");
    reader.ComponentRef(card, fields, "card");
    // Each text passes its present value as the fallback, so a template can leave out the ones it
    // does not change.
    for (auto [key, field] : {std::pair{"rewardedTitle", &rewardedTitle}, std::pair{"interstitialTitle", &interstitialTitle},
                              std::pair{"rewardCountdown", &rewardCountdown}, std::pair{"closeCountdown", &closeCountdown},
                              std::pair{"rewardGranted", &rewardGranted}, std::pair{"skipText", &skipText},
                              std::pair{"closeText", &closeText}})
        *field = reader.Get<std::string>(fields, key, *field);
}

// Covers the same five references that Read fills; a reference added there needs a line here too.
void AdOverlay::RemapRefs(const engine::RefRemap& remap) {
    remap(title);
    remap(countdown);
    remap(closeButton);
    remap(closeLabel);
    remap(card);
}

}  // namespace TarnGame
