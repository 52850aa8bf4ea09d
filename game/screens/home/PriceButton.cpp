/*
 * Sells a record against one of three balances and runs an action once it is paid. Init binds the
 * record and the action, then draws either the top state or a price that Recolor tints. Press
 * checks the screen, the repeat guard and the balance, then opens a tip or pays and runs the
 * action. Price, Balance, Pay, OpenTip and Subscribe all switch on purse_, so a new purse needs a
 * case in each of them. While subscribed, the button recolours itself on its purse's refresh
 * event.
 */
#include "game/screens/home/PriceButton.h"

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/home/MapSprites.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/ScreenView.h"

namespace TarnGame {
namespace {

const glm::vec4 kAffordable{0.49f, 0.92f, 0.45f, 1.0f};
const glm::vec4 kShort{1.0f, 0.36f, 0.3f, 1.0f};
const glm::vec4 kWhite{1.0f};

// Looked up again at each use, since the pointer leads into the current game data; null while
// there is none.
StrategyGameProfile* LiveProfile() {
    return StrategyGameData::Instance ? &StrategyGameData::Instance->profile : nullptr;
}

}  // namespace

// A copy takes the parts and the purse only. Record, action, subscription and top state start at
// their defaults, so the copy sells nothing until its own Init, and it does not take over a
// listener id that belongs to the other button.
PriceButton::PriceButton(const PriceButton& other)
    : engine::Component(other),
      priceText(other.priceText),
      captionText(other.captionText),
      coinImg(other.coinImg),
      purse_(other.purse_) {}

void PriceButton::ReadParts(const nlohmann::json& fields, engine::TemplateReader& reader, const char* priceKey,
                            const char* captionKey) {
    reader.ComponentRef(priceText, fields, priceKey);
    reader.ComponentRef(captionText, fields, captionKey);
    reader.ComponentRef(coinImg, fields, "coinImg");
}

void PriceButton::RemapRefs(const engine::RefRemap& remap) {
    remap(priceText);
    remap(captionText);
    remap(coinImg);
}

// The raw record pointer is handed out only while owner_ is still the current game data. Otherwise
// the result is null, which turns Price into -1 and makes Press and Recolor do nothing.
TarnGameObject* PriceButton::Record() const {
    const auto owner = owner_.lock();
    return owner && owner == StrategyGameData::Instance ? record_ : nullptr;
}

std::int32_t PriceButton::Price() const {
    const TarnGameObject* record = Record();
    if (!record) return -1;
    switch (purse_) {
        case Purse::Gold: return record->goldNeed;
        case Purse::Diamond: return record->diamondNeed;
        case Purse::Tickets: return record->adsNeed;
    }
    return -1;
}

std::int32_t PriceButton::Balance() const {
    const StrategyGameProfile* profile = LiveProfile();
    if (!profile) return 0;
    switch (purse_) {
        case Purse::Gold: return profile->Gold();
        case Purse::Diamond: return profile->Diamond();
        case Purse::Tickets: return profile->AdsCount();
    }
    return 0;
}

void PriceButton::Init(TarnGameObject* record, std::function<void()> successEvent, bool isFullLevel) {
    if (!record) return;
    // Record and owner are set before Price is asked, because Price goes through Record, which
    // needs both.
    record_ = record;
    owner_ = StrategyGameData::Instance;
    successEvent_ = std::move(successEvent);
    auto* button = GetNode()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(purse_ == Purse::Tickets ? "Ads Button 为空" : "CoinButton 为空");
        return;
    }
    // A record not sold this way has no button for it.
    GetNode()->SetActive(Price() >= 0 || isFullLevel);
    // Latched: a later Init with isFullLevel false still draws the top state.
    if (isFullLevel) fullLevel_ = true;
    if (fullLevel_) {
        ShowTopState();
    } else {
        if (priceText) priceText->SetText(std::to_string(Price()));
        Recolor();
    }
    button->onClick.Set([this] { Press(); });
    // OnEnable skips a button without a record, so one that was already active when Init came is
    // subscribed here. If it is subscribed already, the call does nothing.
    if (GetNode()->ActiveInHierarchy()) Subscribe(true);
}

void PriceButton::ShowTopState() {
    auto* button = GetNode()->GetComponent<engine::Button>();
    button->SetEnabled(false);
    if (auto* image = GetNode()->GetComponent<engine::Image>()) MapSprites::Apply(*image, 0);
    if (priceText) {
        priceText->SetColor(kWhite);
        priceText->GetNode()->SetActive(false);
        // A price laid on a row of its own takes the row with it.
        if (engine::Node* row = priceText->GetNode()->Parent(); row && row != GetNode()) row->SetActive(false);
    }
    if (coinImg) coinImg->GetNode()->SetActive(false);
    if (captionText) {
        captionText->SetColor(kWhite);
        const TarnGameObject* record = Record();
        // A growth row's ticket button keeps its caption.
        const bool keepCaption =
            purse_ == Purse::Tickets && record && record->objectType == TarnGameObjectType::CHARACTERGROW;
        if (!keepCaption) captionText->SetText(LTLocalization::GetText("21"));
    }
}

void PriceButton::Recolor() {
    if (fullLevel_ || !Record()) return;
    // An exact balance is enough: with a price of 100, a balance of 100 shows green and 99 shows
    // red.
    const glm::vec4& color = Balance() < Price() ? kShort : kAffordable;
    if (priceText) priceText->SetColor(color);
    if (captionText) captionText->SetColor(color);
}

bool PriceButton::OwnScreenInFront() const {
    const auto* screen = GetNode()->GetComponentInParent<ScreenView>(true);
    return !screen || screen->InFront();
}

void PriceButton::Press() {
    if (fullLevel_ || !Record() || !OwnScreenInFront()) return;
    // Only a payment starts the guard, so a press that ended in a tip can be repeated at once.
    // Paid at 10.0, a press at 10.3 is dropped and one at 10.5 goes through. Unscaled time keeps
    // the window the same whatever the game speed.
    if (engine::Time::UnscaledTime() - lastPaid_ < kRepeatGuardSeconds) return;
    ScreenView::PlayTone("UI_Click");
    // Kept in a local because the success action may change the record, and with it the price.
    const std::int32_t price = Price();
    if (price < 0) return;
    if (Balance() < price) {
        OpenTip();
        return;
    }
    lastPaid_ = engine::Time::UnscaledTime();
    // The price and what the success action changes (in the profile, in a unit's record)
    // are one saved change.
    // A success action may set this button up anew: it runs from a copy.
    const std::function<void()> success = successEvent_;
    // The profile is not null here: Record gave a result above, which needs live game data.
    LiveProfile()->Change([&] {
        Pay(price);
        // Written before the success action, so that a price set by that action is the one that
        // stays.
        if (purse_ == Purse::Tickets && priceText) priceText->SetText(std::to_string(price));
        if (success) success();
    });
}

// Does no check of its own: the caller must have a live profile and have compared the balance with
// the price.
void PriceButton::Pay(std::int32_t price) {
    StrategyGameProfile& profile = *LiveProfile();
    switch (purse_) {
        case Purse::Gold: profile.SetGold(profile.Gold() - price); break;
        case Purse::Diamond: profile.SetDiamond(profile.Diamond() - price); break;
        case Purse::Tickets: profile.SetAdsCount(profile.AdsCount() - price); break;
    }
}

void PriceButton::OpenTip() const {
    ContextManager& stack = ContextManager::Instance();
    switch (purse_) {
        case Purse::Gold: stack.Push<CommonTipContext>("14", false, false, false); break;
        case Purse::Diamond: stack.Push<CommonTipContext>("13", false, false, true); break;
        case Purse::Tickets: stack.Push<CommonTipContext>("20", true, false, false); break;
    }
}

void PriceButton::Subscribe(bool on) {
    StrategyGameProfile* profile = LiveProfile();
    // listener_ holds a single id, so a second subscription would lose the first one; a repeated
    // call ends here.
    if (on == subscribed_) return;
    if (on) {
        // Leaves subscribed_ false, so a later OnEnable can try again.
        if (!profile) return;
        switch (purse_) {
            case Purse::Gold: listener_ = profile->goldRefreshEvent.Add([this](std::int32_t) { Recolor(); }); break;
            case Purse::Diamond: listener_ = profile->diamondRefreshEvent.Add([this](std::int32_t) { Recolor(); }); break;
            case Purse::Tickets: listener_ = profile->AdsFinishedEvent.Add([this] { Recolor(); }); break;
        }
        owner_ = StrategyGameData::Instance;
    } else if (profile && owner_.lock() == StrategyGameData::Instance) {
        switch (purse_) {
            case Purse::Gold: profile->goldRefreshEvent.Remove(listener_); break;
            case Purse::Diamond: profile->diamondRefreshEvent.Remove(listener_); break;
            case Purse::Tickets: profile->AdsFinishedEvent.Remove(listener_); break;
        }
    }
    subscribed_ = on;
}

void PriceButton::OnEnable() {
    if (record_) {
        Subscribe(true);
        // The balance may have changed while the button was disabled and had no listener.
        Recolor();
    }
}

void PriceButton::OnDisable() { Subscribe(false); }

}  // namespace TarnGame
