#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/BattleHand.h"
#include "app/bot/MenuHand.h"
#include "engine/core/Module.h"

namespace app {

// `bowstand --bot`: a player who looks at the screen at the end of every frame and
// answers with the input a player gives. Between battles it goes through the menus
// (MenuHand); in a battle it fights (BattleHand). It keeps the score: each battle it
// finishes is one log line,
//   bot: battle 12 stage 1004 won 93.4 s gold 1520 diamonds 35 hero_deaths 1 try 2
// (an endless battle has the stage "endless" and ends with "kills N"), and the report's `state.bot` holds the battles played and each stage's tries and wins.
class PlayerBot : public engine::Module {
public:
    // `endless`: it plays endless mode's battles rather than the campaign's.
    explicit PlayerBot(bool endless = false);
    ~PlayerBot() override;

    void EndFrame() override;
    nlohmann::json State() const;
    // Battles finished so far.
    int Battles() const { return battles_; }

private:
    struct StageScore {
        int tries = 0;
        int wins = 0;
        std::vector<int> kills;  // endless mode: the kills of each battle
    };
    void BattleBegins();
    void BattleEnds(bool won);

    MenuHand menus_;
    std::unique_ptr<BattleHand> battle_;
    std::string scene_;
    std::string stage_;
    bool endless_ = false;  // the battle under way is an endless one
    bool frontier_ = false; // it is fought on the first stage not yet won
    double battleStart_ = 0.0;
    std::optional<double> battleEnd_;  // the game time the battle was decided
    bool scored_ = false;
    int battles_ = 0;
    int won_ = 0;
    std::map<std::string, StageScore> stages_;
};

}  // namespace app
