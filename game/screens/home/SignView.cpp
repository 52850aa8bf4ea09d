/*
 * Runs a seven-day gift calendar from the daily gift timer's count of claimed periods. InitOnce
 * checks the template and the gift data and wires the buttons; OnEnter then has ShowStates paint
 * each day as claimed, open or closed. A tap goes to ClaimDay, which checks the timer again, pays
 * through OwedDiamonds and lets the callback advance the timer. The period count is -1 before the
 * first claim, and its remainder by kDays is the index of the last claimed day.
 */
#include "game/screens/home/SignView.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/OwedDiamonds.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/ClaimTimerHelper.h"
#include "game/framework/ClaimTimerObject.h"
#include "game/framework/TarnEventManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {

bool SignView::Ended() { return engine::Preferences::GetInt(kEndKey, 0) == 1; }

// Throws when either the helper or its daily gift timer is missing, so callers use the result
// without a null check.
ClaimTimerObject* SignView::Timer() {
    ClaimTimerHelper* timers = ClaimTimerHelper::Instance();
    ClaimTimerObject* timer = timers ? timers->GetClaimTimer(ClaimTimerType::DailyGift) : nullptr;
    if (!timer) throw engine::ContentError("SignView: there is no daily gift timer");
    return timer;
}

void SignView::InitOnce() {
    const auto& gifts = Data().signInDataList;
    // Later loops index these lists up to kDays without checking, so a short one has to stop here.
    // Longer lists pass, and their extra entries are ignored.
    if (btns_daies.size() < kDays || tras.size() < kDays || yellows.size() < kDays)
        throw engine::ContentError("SignView template: seven day buttons, claimed marks and highlights are needed");
    if (gifts.size() < static_cast<std::size_t>(kDays))
        throw engine::ContentError("StrategyGameData: signInDataList holds fewer than seven days");
    Label("box/box_title/Text", "1006");
    Connect(Part<engine::Button>("Button_close"), [] { ContextManager::Instance().Pop(); });
    for (std::int32_t d = 0; d < kDays; ++d) {
        engine::Node* day = btns_daies[d]->GetNode();
        // The day labels run from key 1007 to 1013: d = 2 gives "100" + "9", d = 3 gives "10" +
        // "10".
        const std::string key = (d + 7 < 10 ? "100" : "10") + std::to_string(d + 7);
        if (engine::Node* text = day->Find("Text_day")) text->GetComponent<engine::Text>()->SetText(LTLocalization::GetText(key));
        if (engine::Node* coin = day->Find("Text_coin"))
            coin->GetComponent<engine::Text>()->SetText("x" + std::to_string(gifts[d].goldCount));
        // The day is captured by value, since the loop variable is gone by the time a button is
        // tapped.
        Connect(btns_daies[d].Get(), [this, d] { ClaimDay(d); });
    }
}

void SignView::OnEnter(BaseContext& context) {
    HomeScreenView::OnEnter(context);
    ShowStates();
}

// A mark is hidden by scaling it to zero; its node stays active.
void SignView::SetMark(engine::RectTransform* mark, bool shown) {
    const float s = shown ? 1.0f : 0.0f;
    mark->GetNode()->SetLocalScale({s, s, 1.0f});
}

// With p = 2, days 0 to 2 show as claimed, day 3 is open if the timer is ready, and days 4 to 6
// are closed. With p = 6, r is 6 and the whole row shows as claimed.
void SignView::ShowStates() {
    ClaimTimerObject* timer = Timer();
    timer->Refresh();
    const std::int32_t p = timer->ContinuePeriods();
    const std::int32_t r = p % kDays;  // keeps the sign: -1 before the first claim
    const bool ready = timer->IsReady();
    for (std::int32_t d = 0; d < kDays; ++d) {
        engine::Button* button = btns_daies[d].Get();
        if (d <= r) {
            SetMark(tras[d].Get(), true);
            SetMark(yellows[d].Get(), false);
            button->SetInteractable(false);
        } else if (d == r + 1) {
            SetMark(tras[d].Get(), false);
            const bool open = r == -1 || ready;
            SetMark(yellows[d].Get(), open);
            button->SetInteractable(open);
        } else {
            button->SetInteractable(false);
            SetMark(tras[d].Get(), false);
            SetMark(yellows[d].Get(), false);
        }
    }
    // Day 0 is left out because before the first claim it is open even when the timer isn't ready.
    if (!ready)
        for (std::int32_t d = 1; d < kDays; ++d) {
            btns_daies[d]->SetInteractable(false);
            SetMark(yellows[d].Get(), false);
        }
}

void SignView::ClaimDay(std::int32_t day) {
    ClaimTimerObject* timer = Timer();
    timer->Refresh();
    // Read after Refresh and used twice below: to find the day that is due and the gift that is
    // paid. For p = -1 the due day is 0, for p = 2 it is 3, and for p = 6 it is 7, which no button
    // has.
    const std::int32_t p = timer->ContinuePeriods();
    // Only the next day, and only when it is due (the first day whatever the timer says).
    if (Ended() || day != p % kDays + 1 || (p != -1 && !timer->IsReady())) {
        engine::Log::Warning("SignView: day " + std::to_string(day + 1) + " is not due");
        ShowStates();
        return;
    }
    // The day is closed and marked before the payment starts, so its button can't start a second
    // claim meanwhile.
    btns_daies[day]->SetInteractable(false);
    SetMark(tras[day].Get(), true);
    SetMark(yellows[day].Get(), false);
    const bool last = day == kDays - 1;
    // The index (p + 1) % kDays equals `day` once the check above has passed. The callback
    // captures the timer and a flag but not the view, so it doesn't depend on the calendar still
    // being open.
    OwedDiamonds::Claim(Data().profile, Data().signInDataList[(p + 1) % kDays].goldCount, [timer, last] {
        if (last) engine::Preferences::SetInt(kEndKey, 1);
        timer->Claim();
    });
    if (last) TarnEventManager::Instance().PostNotification(TarnEventType::DAILYGIFT_END, this);
}

void SignView::OnExit(BaseContext&) { DestroySelf(); }

void SignView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    HomeScreenView::Read(fields, reader);
    reader.ComponentRefs(btns_daies, fields, "btns_daies");
    reader.ComponentRefs(tras, fields, "tras");
    reader.ComponentRefs(yellows, fields, "yellows");
}

// The buttons need a loop of their own because their ref type differs from that of the two mark
// lists. A ref list added to Read belongs here too.
void SignView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    for (auto* list : {&tras, &yellows})
        for (auto& ref : *list) remap(ref);
    for (auto& ref : btns_daies) remap(ref);
}

}  // namespace TarnGame
