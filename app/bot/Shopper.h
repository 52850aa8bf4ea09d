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
//  3. after a battle lost with the hero's fall: the outfit's next level when it is
//     covered (the hero's hit points are the battle's life), until it is bought;
//  4. unlock the next locked unit of the roster when its gold price is covered;
//  5. else buy the cheapest level on offer (an owned unit, the keep, the bow, the
//     hero's outfit) that leaves `goldReserve` gold; a price it has not seen yet it
//     goes to look at;
//  6. what gold cannot buy, diamonds buy when they leave `diamondReserve`.
// It goes on until nothing on offer is covered, so it leaves home with less gold than
// the cheapest price it knows. Prices are read off the dialogs' price buttons and
// remembered; a dialog is opened only to look or to buy.
class Shopper {
public:
    explicit Shopper(const BotPolicy& policy) : policy_(policy) {}

    // Errands to run again: called when a battle ends; `heroFell`: it was lost with
    // the hero's fall.
    void NewVisit(bool heroFell = false);
    bool Done() const { return done_; }
    // One step on the screen `top` of the home scene; Nothing when it has nothing to
    // do there (on the home menu: every errand is run).
    Move Step(const std::string& top);
    nlohmann::json State() const;
    // Purchases made so far (gold and diamonds).
    std::size_t Purchases() const { return purchases_.size(); }

private:
    Move OnHomeMenu();
    Move OnCalendar();
    Move OnLineUp();
    Move OnDialog(const std::string& view);
    // The hero screen sells the bow and the outfit, each on its page.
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
    bool armourFirst_ = false;  // the outfit first, since the hero fell
    // The thing whose dialog is open or being walked to ("unit 103", "keep", "bow").
    std::string target_;
    std::string nextTarget_;  // what NextTarget's figure is visited for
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
