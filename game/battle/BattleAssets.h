#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/HeldAssets.h"

namespace TarnGame {

class StrategyGameData;

// Every unit template a battle can spawn, with its skeletons and their images, and
// every missile and effect template with its sprites, read
// when the stage loads and held until the next one: no wave reads a file mid-battle,
// and the periodic release of unused assets keeps what a later wave will need.
class BattleAssets {
public:
    // The line-up's units and the opponents of the stage's script; in endless mode,
    // those of every endless stage at every round, since the next stage is drawn.
    void HoldFor(const StrategyGameData& data, const std::string& stageId, bool endless, int lastRound);
    // Makes the pool of every unit and missile held, as a first spawn or launch
    // would have made it, so that no battle frame builds one.
    void MakePools() const;
    void Clear();
    std::size_t HeldCount() const { return held_.Count(); }

private:
    void HoldUnit(const StrategyGameData& data, std::string_view characterId);
    void HoldOpponent(const StrategyGameData& data, const std::string& variantId);
    void HoldEffects(const StrategyGameData& data);

    HeldAssets held_;
    std::vector<std::string> unitPools_;
    std::vector<std::string> missilePools_;
};

}  // namespace TarnGame
