#pragma once
#include <string>
#include <vector>

namespace TarnGame {

class StrategyGameData;
class ArcheryGameData;

// One inconsistency of the content: where it is and what is wrong.
struct ContentFault {
    std::string table;   // "stageDataConfig.stageDataList"
    std::string record;  // "1003" (the record's key) or "[4]"
    std::string field;   // "nextStageId"
    std::string message;

    // "stageDataConfig.stageDataList 1003, field nextStageId: ...".
    std::string Text() const;
};

// Checks the game tables against each other: unique keys, every id a record names
// exists, the stage layout of the map, the level rows, the variants that endless
// mode, the enemy factory and summoned skeletons build by number, and the records
// and global values the game reads by fixed id or position. Reads the lists only,
// so it can run before any Init.
std::vector<ContentFault> ValidateTables(const StrategyGameData& data);

// The sprite arrays read by position: four health-bar sprites, one portrait per unit.
std::vector<ContentFault> ValidateSpriteTable(const ArcheryGameData& sprites, const StrategyGameData& data);

// Writes every fault as an error line of the log naming `file`, then a count. Nothing for none.
void ReportContentFaults(const std::string& file, const std::vector<ContentFault>& faults);

}  // namespace TarnGame
