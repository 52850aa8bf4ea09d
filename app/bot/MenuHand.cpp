/*
 * Works the menus by polling: once the scene and top view have held still, it tries one tap or key
 * for them. The result of Act steers the pace: true starts a rest, while false means another try
 * next frame and lets the stuck timer run on. BattleOver records a lost frontier fight, Farming
 * compares that record with the shopper's purchases, and OnMap uses the answer to pick the marked
 * stage or an earlier one.
 */
#include "app/bot/MenuHand.h"

#include <algorithm>
#include <cstdlib>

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
    // While input is blocked nothing is tracked, so a view that appears meanwhile starts its wait
    // when the block lifts.
    if (input && input->IsBlocked()) return;
    const double now = engine::Time::UnscaledTime();
    const std::string seen = scene + "/" + top;
    if (seen != seen_) {
        seen_ = seen;
        seenSince_ = now;
        return;
    }
    // Two waits must both have passed: the view's own and the rest after the last action. With
    // menuPause at 0.35, a view first seen at 10.0 s is not acted on before 10.35 s.
    if (now - seenSince_ < policy_.menuPause || now < restUntil_) return;
    if (Act(scene, top)) {
        restUntil_ = now + policy_.menuPause;
        lastTap_ = now;
        return;
    }
    Unstick(seen, now);
}

void MenuHand::Unstick(const std::string& seen, double now) {
    // Counts from the later of the last action and the view's arrival. Since lastTap_ is set again
    // below, a screen that ignores the key gets it again after another stuckAfter, not on the next
    // frame.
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
    // Comes before the errands, so a finished campaign goes straight to the quit question without
    // more shopping.
    if (finished_) {
        ScreenHand::Key("Escape");  // back to the home menu, where it asks to quit
        return true;
    }
    if (!shopper_.Done()) {
        if (top == "MapView" || top == "ChooseView" || top == "LevelInfo") {
            ScreenHand::Key("Escape");
            return true;
        }
        // Waiting returns false so that the shopper is asked again next frame; Nothing falls
        // through to the taps that lead to the next battle.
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

void MenuHand::BattleOver(bool won, bool frontier, bool heroFell) {
    // A loss with the hero's fall is passed on to the shopper, and the visit is renewed even when
    // the battle was a replay.
    shopper_.NewVisit(!won && heroFell);
    // A replay or an endless battle leaves the wall as it was: winning gold on an earlier stage
    // must not count as having passed the frontier.
    if (!frontier) return;
    wall_ = !won;
    boughtAtWall_ = shopper_.Purchases();
}

// The purchase count is compared with the one taken at the loss, so a single purchase of any kind
// ends the farming.
bool MenuHand::Farming() const { return wall_ && shopper_.Purchases() == boughtAtWall_; }

// The stage before the frontier, a chapter's last one passed over (the harder fight
// for about the same award): from the marker on stage k, stage k-1, or the
// second-to-last of the chapter before when the marker opens its chapter.
bool MenuHand::TowardReplay(int chapter, int marker) {
    // The marker on stage 4 of chapter 2 gives chapter 2, stage 3; on stage 1 of chapter 3 it
    // gives the second-to-last stage of chapter 2. Marker 0 keeps the target chosen on an earlier
    // call.
    if (marker > 1) {
        replayChapter_ = chapter;
        replayStage_ = marker - 1;
    } else if (marker == 1 && chapter > 1) {
        replayChapter_ = chapter - 1;
        replayStage_ = TarnGame::MapView::kStagesPerMap - 1;
    } else if (marker == 1) {
        // The first stage of the first chapter has nothing before it, so the caller goes on to the
        // marked stage itself.
        return false;
    }
    if (replayChapter_ == 0) return false;
    engine::Node* view = ScreenHand::Shown("MapView");
    const auto* map = view ? view->GetComponent<TarnGame::MapView>() : nullptr;
    if (!map) return false;
    // Changing chapter takes a call of its own: this one taps the chapter button, and a later one
    // finds the target chapter shown and taps the stage.
    if (chapter != replayChapter_) {
        if (replayChapter_ > static_cast<int>(map->chapterBtnList.size())) return false;
        engine::Button* button = map->chapterBtnList[replayChapter_ - 1].Get();
        return button && ScreenHand::Tap(*button->GetNode());
    }
    engine::Node* spot = map->mapObj.Get()->Find("Button_" + std::to_string(replayStage_) + "/map" + std::to_string(replayStage_));
    if (!spot || !ScreenHand::Tap(*spot)) return false;
    engine::Log::Info("bot: replays chapter " + std::to_string(replayChapter_) + " stage " + std::to_string(replayStage_) +
                      " for gold");
    return true;
}

// The stage the marker stands on, in the chapter shown; else the last chapter
// reached; with every stage won, the campaign is over. At a wall it earns gold on the
// stage before first.
bool MenuHand::OnMap() {
    engine::Node* view = ScreenHand::Shown("MapView");
    const auto* map = view ? view->GetComponent<TarnGame::MapView>() : nullptr;
    engine::Node* shown = map ? map->mapObj.Get() : nullptr;
    if (!shown || !shown->ActiveInHierarchy()) return false;
    const std::string name = shown->Name();
    // The chapter number is read from the node's name: "map3" gives 3, and a name without that
    // prefix gives 0.
    const int chapter = name.rfind("map", 0) == 0 ? std::atoi(name.c_str() + 3) : 0;
    for (int k = 1; k <= TarnGame::MapView::kStagesPerMap; ++k) {
        const engine::Node* marker = shown->Find("flag/fight" + std::to_string(k));
        // The marker is recognised by a fight node that has a child; an empty one is passed over.
        if (!marker || marker->ChildCount() == 0) continue;
        if (Farming() && TowardReplay(chapter, k)) return true;
        // Dropping the old target keeps the unmarked-chapter case below from following it later.
        replayChapter_ = 0;
        engine::Node* spot = shown->Find("Button_" + std::to_string(k) + "/map" + std::to_string(k));
        return spot && ScreenHand::Tap(*spot);
    }
    // The target chapter may carry no marker, as after stepping back from the first stage of the
    // next one. Without this check the code below would turn to the last chapter again and the two
    // taps would alternate.
    if (Farming() && chapter == replayChapter_ && TowardReplay(chapter, 0)) return true;
    const std::string last = "map" + std::to_string(map->chapterBtnList.size());
    if (name != last && !map->chapterBtnList.empty()) {
        engine::Button* button = map->chapterBtnList.back().Get();
        return button && ScreenHand::Tap(*button->GetNode());
    }
    // No marker on the last chapter: every stage is won.
    finished_ = true;
    engine::Log::Info("bot: campaign finished");
    // No tap was made, so no rest starts; the next call of OnHome sees finished_ and begins
    // backing out.
    return false;
}

}  // namespace app
