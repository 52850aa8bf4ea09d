#include "app/bot/MenuHand.h"

#include <algorithm>

#include "app/bot/BotPolicy.h"
#include "app/bot/ScreenHand.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/screens/home/MapView.h"

namespace app {

void MenuHand::Frame(const std::string& scene, const std::string& top) {
    const engine::InputModule* input = engine::Engine::Current().GetModule<engine::InputModule>();
    if (input && input->IsBlocked()) return;
    const double now = engine::Time::UnscaledTime();
    const std::string seen = scene + "/" + top;
    if (seen != seen_) {
        seen_ = seen;
        seenSince_ = now;
        return;
    }
    if (now - seenSince_ < policy_.menuPause || now < restUntil_) return;
    if (Act(scene, top)) {
        restUntil_ = now + policy_.menuPause;
        lastTap_ = now;
        return;
    }
    Unstick(seen, now);
}

void MenuHand::Unstick(const std::string& seen, double now) {
    if (now - std::max(lastTap_, seenSince_) < policy_.stuckAfter) return;
    engine::Log::Warning("bot: nothing to do on " + seen + " for " + std::to_string(static_cast<int>(policy_.stuckAfter)) +
                         " s; pressing the back key");
    ScreenHand::Key("Escape");
    lastTap_ = now;
}

bool MenuHand::Act(const std::string& scene, const std::string& top) {
    if (scene == "StartScene") return ScreenHand::Tap("StartSceneView");
    if (scene == "HomeScene") return OnHome(top);
    return OnBattle(top);
}

bool MenuHand::OnHome(const std::string& top) {
    if (top == "QuitGameView") return ScreenHand::Tap(finished_ ? "QuitGameView/bg/confirm" : "QuitGameView/bg/cancel");
    if (finished_) {
        ScreenHand::Key("Escape");  // back to the home menu, where it asks to quit
        return true;
    }
    if (!shopper_.Done()) {
        if (top == "MapView" || top == "ChooseView" || top == "LevelInfo") {
            ScreenHand::Key("Escape");
            return true;
        }
        switch (shopper_.Step(top)) {
            case Move::Tapped: return true;
            case Move::Waiting: return false;
            case Move::Nothing: break;
        }
    }
    if (top == "HomeSceneMainMenuView") return ScreenHand::Tap("HomeSceneMainMenuView/play");
    if (top == "ChooseView")
        return ScreenHand::Tap(endless_ ? "ChooseView/ButtonPanel/ButtonEndless" : "ChooseView/ButtonPanel/ButtonQuick");
    if (top == "MapView") return OnMap();
    if (top == "LevelInfo") return ScreenHand::Tap("LevelInfo/bg/Button");
    if (top == "RateUsView") return ScreenHand::Tap("RateUsView/bg/cancel");
    if (top == "CommonTipView") return ScreenHand::Tap("CommonTipView/bg/Button_cancel");
    if (top.empty()) return false;
    ScreenHand::Key("Escape");
    return true;
}

bool MenuHand::OnBattle(const std::string& top) {
    if (top == "WinView") return ScreenHand::Tap("WinView/WinViewBG/ButtonQuit");
    if (top == "FailView") return ScreenHand::Tap("FailView/ButtonQuit");
    if (top == "StatsView") return ScreenHand::Tap("StatsView/bg/btn_makesure");
    if (top == "FightView" || top.empty()) return false;
    ScreenHand::Key("Escape");
    return true;
}

// The stage the marker stands on, in the chapter shown; else the last chapter
// reached; with every stage won, the campaign is over.
bool MenuHand::OnMap() {
    engine::Node* view = ScreenHand::Shown("MapView");
    const auto* map = view ? view->GetComponent<TarnGame::MapView>() : nullptr;
    engine::Node* shown = map ? map->mapObj.Get() : nullptr;
    if (!shown || !shown->ActiveInHierarchy()) return false;
    for (int k = 1; k <= TarnGame::MapView::kStagesPerMap; ++k) {
        const engine::Node* marker = shown->Find("flag/fight" + std::to_string(k));
        if (!marker || marker->ChildCount() == 0) continue;
        engine::Node* spot = shown->Find("Button_" + std::to_string(k) + "/map" + std::to_string(k));
        return spot && ScreenHand::Tap(*spot);
    }
    const std::string name = shown->Name();
    const std::string last = "map" + std::to_string(map->chapterBtnList.size());
    if (name != last && !map->chapterBtnList.empty()) {
        engine::Button* button = map->chapterBtnList.back().Get();
        return button && ScreenHand::Tap(*button->GetNode());
    }
    // No marker on the last chapter: every stage is won.
    finished_ = true;
    engine::Log::Info("bot: campaign finished");
    return false;
}

}  // namespace app
