#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}
namespace TarnGame {
class CharacterSelectItem;
}

namespace app {

struct BotPolicy;

// What a step on a screen came to: a tap given, a wait for the screen to settle,
// or nothing to do there.
enum class Move { Tapped, Waiting, Nothing };

// What the bot does at home between battles, one tap at a time, from what the
// screens show. Its policy, in order:
//  1. claim the daily gift when the calendar offers a day;
//  2. put its strongest owned units in the line-up (level first, then energy cost);
//  3. unlock the next locked unit of the roster when its gold price is covered;
//  4. else buy the cheapest level on offer (a unit of the line-up, the keep, the
//     bow) that leaves `goldReserve` gold; a price it has not seen yet it goes to look at;
//  5. what gold cannot buy, diamonds buy when they leave `diamondReserve`.
// Prices are read off the dialogs' price buttons and remembered; a dialog is opened
// only to look or to buy.
class Shopper {
public:
    explicit Shopper(const BotPolicy& policy) : policy_(policy) {}

    // Errands to run again: called when a battle ends.
    void NewVisit();
    bool Done() const { return done_; }
    // One step on the screen `top` of the home scene; Nothing when it has nothing to
    // do there (on the home menu: every errand is run).
    Move Step(const std::string& top);
    nlohmann::json State() const;

private:
    Move OnHomeMenu();
    Move OnCalendar();
    Move OnLineUp();
    Move OnDialog(const std::string& view);
    Move OnHero();
    // Goes toward the roster figure or taps it when it stands in the middle.
    Move Visit(TarnGame::CharacterSelectItem& item);
    // The figure of the thing to buy next; none when nothing is worth a look.
    TarnGame::CharacterSelectItem* NextTarget();
    // Whether the last prices seen for `target` are covered, in gold or in diamonds.
    bool GoldCovers(const std::string& target) const;
    bool DiamondsCover(const std::string& target) const;
    // Buys with the gold button under `part`, or else the diamond one, when it is
    // on offer and covered.
    bool Buy(engine::Node& part);
    void NotePurchase();

    const BotPolicy& policy_;
    bool done_ = false;
    bool giftLooked_ = false;
    bool lineUpLooked_ = false;
    bool closeNext_ = false;
    bool heroTabPressed_ = false;
    // The thing whose dialog is open or being walked to ("unit 103", "keep", "bow").
    std::string target_;
    struct Prices {
        long gold = -1;  // -1: not sold for it
        long diamonds = -1;
    };
    std::map<std::string, Prices> prices_;  // last seen on its dialog
    std::set<std::string> looked_;        // dialogs opened this visit
    struct Pending {
        std::string what;
        bool diamonds = false;  // the purse it is paid from
        long price = 0;
        long before = 0;
    };
    std::optional<Pending> pending_;
    std::vector<nlohmann::json> purchases_;
    int gifts_ = 0;
};

}  // namespace app
