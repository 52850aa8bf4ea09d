#pragma once
#include <cstdint>
#include <string>

namespace TarnGame {

class RecordReader;

// One opponent variant: an archetype in the host's colours with its own stats. Ids
// are decimal numbers whose last two digits are the variant's level.
struct NPCData {
    std::string id;
    std::string characterId;
    float attack = 0;
    float defence = 0;
    float hp = 0;
    std::string aiId = "-1";
    std::string skeletonName;
    std::string dropPackageId;
    float dropChance = 0;
    std::int32_t mpProvide = 0;

    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
