/*
 * Shows and hides the tip dialogs as the context stack enters, covers and leaves them.
 * PassingDialog ties the node's active state to those events, and the two tips add their texts and
 * buttons. CommonTipView picks its variant from the context on each entry, so one built dialog
 * serves several messages.
 */
#include "game/screens/home/TipViews.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/home/AdButtons.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"

namespace TarnGame {

void PassingDialog::OnEnter(BaseContext& context) {
    HomeScreenView::OnEnter(context);
    GetNode()->SetActive(true);
}

void PassingDialog::OnExit(BaseContext&) { GetNode()->SetActive(false); }

void PassingDialog::OnPause(BaseContext&) { GetNode()->SetActive(false); }

// OnPause has already hidden the node and nothing shows it again here, so the tip doesn't reappear
// before it is popped.
void PassingDialog::OnResume(BaseContext&) { ContextManager::Instance().Pop(); }

void CommonTipView::InitOnce() {
    describe = Part<engine::Text>("bg/bg/decribe");
    cancel = Part<engine::Button>("bg/Button_cancel");
    confirm = Part<engine::Button>("bg/Button_confirm");
    ads = Part<engine::Button>("bg/Button_ads");
    Label("bg/Button_cancel/Text (1)", "1019");
    Label("bg/Button_confirm/Text (1)", "1018");
    Connect(cancel.Get(), [] { ContextManager::Instance().Pop(); });
    Connect(confirm.Get(), [this] { Confirm(); });
    // The same node carries both the plain Button kept in `ads` and this ButtonWatchAds.
    auto* watch = Part<ButtonWatchAds>("bg/Button_ads");
    // The reward may arrive once the tip has gone: then it closes nothing.
    watch->Init("1018", [self = engine::Ref<CommonTipView>(this)] {
        if (self && self->InFront()) ContextManager::Instance().Pop();
    });
}

void CommonTipView::OnEnter(BaseContext& context) {
    PassingDialog::OnEnter(context);
    // Any other context type leaves the text, buttons and endlessAccounts_ as the last tip set
    // them.
    const auto* tip = dynamic_cast<const CommonTipContext*>(&context);
    if (!tip) return;
    describe->SetText(LTLocalization::GetText(tip->textKey));
    endlessAccounts_ = tip->isEndlessAccounts;
    // Watching ads wins over buying diamonds: with both flags set, the ads button and the ads
    // emblem show and the diamond emblem stays off.
    const bool plain = !tip->isWatchAds && !tip->isBuyDiamond;
    confirm->GetNode()->SetActive(plain);
    ads->GetNode()->SetActive(tip->isWatchAds);
    // The emblem shows what is missing.
    PartNode("bg/emblem_gold")->SetActive(plain);
    PartNode("bg/emblem_diamond")->SetActive(tip->isBuyDiamond && !tip->isWatchAds);
    PartNode("bg/emblem_ads")->SetActive(tip->isWatchAds);
    // A lone cancel button sits in the middle.
    if (auto* place = cancel->GetNode()->GetComponent<engine::RectTransform>()) {
        // The authored x is stored once, before the first move. Reading it on a later entry could
        // take the centred 0 for the button's home and leave it there for the other variants.
        if (!cancelX_) cancelX_ = place->AnchoredPosition().x;
        place->SetAnchoredPosition({tip->isBuyDiamond && !tip->isWatchAds ? 0.0f : *cancelX_, place->AnchoredPosition().y});
    }
}

// The tip isn't popped here: the pushed screen covers it, and OnResume pops it once that screen
// closes.
void CommonTipView::Confirm() {
    if (endlessAccounts_)
        ContextManager::Instance().Push<StatsContext>();
    else
        ContextManager::Instance().Push<AcitivityContext>();
}

void CommonTipView::RemapRefs(const engine::RefRemap& remap) {
    PassingDialog::RemapRefs(remap);
    remap(describe);
    for (auto* ref : {&cancel, &confirm, &ads}) remap(*ref);
}

void NoDiamondTipView::InitOnce() {
    Label("bg/bg/decribe", "13");
    Label("bg/Button_left/Text (1)", "1019");
    Connect(Part<engine::Button>("bg/Button_left"), [] { ContextManager::Instance().Pop(); });
}

}  // namespace TarnGame
