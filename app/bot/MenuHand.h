#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/bot/Shopper.h"

namespace engine {
class Node;
}

namespace app {

struct BotPolicy;

// The bot's way through the screens between battles, by taps on what they show:
// the start screen, the home menu, the mode choice, the chapter map (the stage its
// marker stands on: the next one after a win, the same after a loss), the briefing,
// and the result screens back to the map. A screen it has no business on is closed
// with the back key. At home it first runs its errands (Shopper), going back from
// the map to the home menu for them after each battle. It taps at a player's pace: each screen must have stood still
// a moment first.
class MenuHand {
public:
    // `endless`: the mode choice is answered with endless mode rather than the campaign.
    MenuHand(const BotPolicy& policy, bool endless) : policy_(policy), shopper_(policy), endless_(endless) {}
    // At the end of each frame outside a running battle.
    void Frame(const std::string& scene, const std::string& top);
    // A battle is over: at home the errands are run again before the next.
    void BattleOver() { shopper_.NewVisit(); }
    const Shopper& Shopping() const { return shopper_; }
    // Every stage of the campaign is won: the bot puts the game down (through the
    // home menu's quit question).
    bool Finished() const { return finished_; }

private:
    bool Act(const std::string& scene, const std::string& top);
    bool OnHome(const std::string& top);
    bool OnBattle(const std::string& top);
    bool OnMap();
    // A screen that has stood still this long with nothing for the bot to do is
    // answered with the back key, with a warning: a run never hangs on one.
    void Unstick(const std::string& seen, double now);

    const BotPolicy& policy_;
    Shopper shopper_;
    bool endless_ = false;
    bool finished_ = false;
    double lastTap_ = 0.0;
    std::string seen_;
    double seenSince_ = 0.0;
    double restUntil_ = 0.0;
};

}  // namespace app
