/*
 * Runs the rating prompt, whose tick box is the inverse of the stored permission to show the
 * popup: Tick flips the permission and ShowTick redraws the mark from it.
 */
#include "game/screens/home/RateUsView.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "game/framework/TarnGameFramework.h"
#include "game/framework/Utility.h"
#include "game/ui/ContextManager.h"

namespace TarnGame {
namespace {

// Without a framework the answer is no, so the mark then shows as ticked.
bool RateUsAllowed() {
    const TarnGameFramework* framework = TarnGameFramework::Instance();
    return framework && framework->AllowRateUsPopup();
}

}  // namespace

void RateUsView::InitOnce() {
    confirm = Part<engine::Button>("bg/confirm");
    cancel = Part<engine::Button>("bg/cancel");
    checkTick = Part<engine::Button>("bg/checkTick");
    tickMark = PartNode("bg/checkTick/duihao");
    ShowTick();
    Connect(confirm.Get(), [] {
        Utility::RateUs();
        // The store page opens beside the game: the prompt has done its work.
        ContextManager::Instance().Pop();
    });
    Connect(cancel.Get(), [] { ContextManager::Instance().Pop(); });
    Connect(checkTick.Get(), [this] { Tick(); });
}

void RateUsView::Tick() {
    TarnGameFramework::WriteAllowRateUsPopup(!RateUsAllowed());
    // The mark is read back from the setting, not toggled by itself, so the two cannot drift
    // apart.
    ShowTick();
}

void RateUsView::ShowTick() { tickMark->SetActive(!RateUsAllowed()); }

void RateUsView::OnExit(BaseContext&) { DestroySelf(); }

void RateUsView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    for (auto* ref : {&confirm, &cancel, &checkTick}) remap(*ref);
    remap(tickMark);
}

}  // namespace TarnGame
