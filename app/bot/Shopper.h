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
//  2. put every owned unit in the line-up while the row has room;
//  3. unlock the next locked unit of the roster when its gold price is covered;
//  4. else buy the cheapest level on offer (a unit of the line-up, the keep, the
//     bow) that leaves `goldReserve` gold; a price it has not seen yet it goes to look at.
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
    bool Affordable(const std::string& target) const;
    // Buys with the gold button under `part`, when it is on offer and covered.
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
    std::map<std::string, long> prices_;  // last seen gold price; -1 when not for gold
    std::set<std::string> looked_;        // dialogs opened this visit
    struct Pending {
        std::string what;
        long price = 0;
        long goldBefore = 0;
    };
    std::optional<Pending> pending_;
    std::vector<nlohmann::json> purchases_;
    int gifts_ = 0;
};

}  // namespace app
