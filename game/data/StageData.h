#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TarnGame {

class RecordReader;

// One entry of a stage's opponent script.
struct OpponentUnit {
    std::string opponentId;
    float nextGap = 0;

    void Read(const RecordReader& reader);
};

// One stage. Ids starting with "9" are endless-mode stages (chapter -1).
struct StageData {
    std::string id;
    std::int32_t chapter = 0;
    std::int32_t stageNum = 0;
    std::int32_t goldAward = 0;
    // Whether the record names its gold at all (the validator reports a stage that doesn't).
    bool hasGoldAward = false;
    std::vector<OpponentUnit> opponentunitList_Init;
    std::vector<OpponentUnit> opponentunitList_Loop;
    std::int32_t statueHp = 0;
    std::string spriteName;
    std::string nextStageId = "-1";
    std::string stageDescribe;
    std::vector<std::string> stagePreviewList;
    std::int32_t initEnergy = 0;

    bool IsEndless() const { return !id.empty() && id[0] == '9'; }
    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
