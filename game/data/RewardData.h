#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataEnums.h"

namespace TarnGame {

class RecordReader;

// One possible drop of a loot package: its chance is a slice of [0, 1).
struct DropItem {
    std::string id;
    GameCashType cashType = GameCashType::GOLD;
    std::int32_t currency = 0;
    float chance = 0;

    void Read(const RecordReader& reader);
};

// The loot of endless-mode opponents.
struct DropPackageData {
    std::string id;
    std::vector<DropItem> dropItemList;

    void Read(const RecordReader& reader);
};

// One day of the seven-day sign-in gift; goldCount is paid in diamonds.
struct SignInData {
    std::string icon;
    std::int32_t goldCount = 0;

    void Read(const RecordReader& reader);
};

// One band of the diamond-to-gold draw.
struct Diamond2GoldData {
    std::string id;
    float chance = 0;
    std::int32_t goldRandomMin = 0;
    std::int32_t goldRandomMax = 0;
    std::string goldImageName;

    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
