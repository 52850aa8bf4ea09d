/*
 * Keeps gold and diamond figures in step with the profile. The base class handles subscribing and
 * redrawing, and the subclasses supply the text, the amount and the choice of event. Listening
 * lasts from enable to disable, and each enable also redraws, which catches changes made while the
 * counter was off.
 */
#include "game/screens/home/CurrencyDisplays.h"

#include <string>

#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/ScreenView.h"

namespace TarnGame {
namespace {

StrategyGameProfile* ShownProfile() {
    return StrategyGameData::Instance ? &StrategyGameData::Instance->profile : nullptr;
}

}  // namespace

void CurrencyDisplay::Refresh(std::int32_t) {
    // Amount() uses the profile without a check, so the test for it here must come first.
    if (engine::Text* figure = Figure(); figure && ShownProfile()) figure->SetText(std::to_string(Amount()));
}

void CurrencyDisplay::Start() { Refresh(0); }

void CurrencyDisplay::OnEnable() {
    Subscribe(true);
    Refresh(0);
}

void CurrencyDisplay::OnDisable() { Subscribe(false); }

// Asking for the state already held does nothing, so listeners never double up. With no profile
// there is nothing to remove from, and the flag is reset so that a later enable can subscribe.
void CurrencyDisplay::Subscribe(bool on) {
    StrategyGameProfile* profile = ShownProfile();
    if (on == subscribed_ || !profile) {
        if (!profile) subscribed_ = false;
        return;
    }
    auto& event = ForDiamonds() ? profile->diamondRefreshEvent : profile->goldRefreshEvent;
    if (on)
        listener_ = event.Add([this](std::int32_t gap) { Refresh(gap); });
    else
        event.Remove(listener_);
    subscribed_ = on;
}

std::int32_t CoinDisplay::Amount() const { return ShownProfile()->Gold(); }

void CoinDisplay::Start() {
    CurrencyDisplay::Start();
    if (!coinBtn) return;
    coinBtn->onClick.Set([this] {
        const auto* screen = GetNode()->GetComponentInParent<ScreenView>(true);
        // A click is ignored while the screen holding the counter is not in front. A counter
        // outside any screen always reacts.
        if (screen && !screen->InFront()) return;
        ScreenView::PlayTone("UI_Click");
        ContextManager::Instance().Push<AcitivityContext>();
    });
}

void CoinDisplay::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(coinText, fields, "coinText");
    reader.ComponentRef(coinBtn, fields, "coinBtn");
}

void CoinDisplay::RemapRefs(const engine::RefRemap& remap) {
    remap(coinText);
    remap(coinBtn);
}

std::int32_t DiamondDisplay::Amount() const { return ShownProfile()->Diamond(); }

void DiamondDisplay::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(diamondText, fields, "diamondText");
}

void DiamondDisplay::RemapRefs(const engine::RefRemap& remap) { remap(diamondText); }

}  // namespace TarnGame
