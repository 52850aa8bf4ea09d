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
// marker stands on: the next one after a win, the same after a loss; after a loss
// there that left nothing its gold can buy, the stage before it, which pays its award
// again, until a purchase has made the army stronger), the briefing,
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
    // A battle is over: at home the errands are run again before the next. `frontier`:
    // it was fought on the first stage not yet won; `heroFell`: the hero died in it.
    void BattleOver(bool won, bool frontier, bool heroFell);
    const Shopper& Shopping() const { return shopper_; }
    // Every stage of the campaign is won: the bot puts the game down (through the
    // home menu's quit question).
    bool Finished() const { return finished_; }

private:
    bool Act(const std::string& scene, const std::string& top);
    bool OnHome(const std::string& top);
    bool OnBattle(const std::string& top);
    bool OnMap();
    // Whether the next battle earns gold on an earlier stage: the last one at the
    // frontier was lost and nothing has been bought since.
    bool Farming() const;
    // On the map shown (chapter `chapter`, its marker on stage `marker`, 0: none),
    // the way to the stage before the frontier; false when there is none.
    bool TowardReplay(int chapter, int marker);
    // A screen that has stood still this long with nothing for the bot to do is
    // answered with the back key, with a warning: a run never hangs on one.
    void Unstick(const std::string& seen, double now);

    const BotPolicy& policy_;
    Shopper shopper_;
    bool endless_ = false;
    bool finished_ = false;
    bool wall_ = false;                // the last battle at the frontier was lost
    std::size_t boughtAtWall_ = 0;     // the purchases made by then
    int replayChapter_ = 0;            // the stage replayed for gold: chapter, place
    int replayStage_ = 0;
    double lastTap_ = 0.0;
    std::string seen_;
    double seenSince_ = 0.0;
    double restUntil_ = 0.0;
};

}  // namespace app
