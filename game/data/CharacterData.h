#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataEnums.h"
#include "game/data/TarnGameObject.h"

namespace TarnGame {

class RecordReader;

// One level step of a unit: the stats and skin of level number `level` (three
// digits, counted from 1) and the price of reaching it.
class CharacterGrowData : public TarnGameObject {
public:
    std::string characterId;
    std::string level;
    float attack = 0;
    float defence = 0;
    float hp = 0;
    std::string skeletonName;

    // Its key in the growth table: characterId followed by level ("998" + "002").
    std::string Key() const { return characterId + level; }
    void Read(const RecordReader& reader);
};

// One unit archetype; also the record behind both bases and the hero.
class CharacterData : public TarnGameObject {
public:
    std::string Id;
    std::string name;
    std::string describe;
    std::int32_t count = 1;
    float bornGap = 0;
    CharacterType selfType = CharacterType::Ground;
    std::int32_t targetType = 0;
    std::string attackTargetType;
    float attack = 0;
    float defence = 0;
    float hp = 0;
    float speed_forward = 0;
    float speed_back = 0;
    float warningDistance = 0;
    float speed_warning = 0;
    std::string warningAnim;
    float attackDistance_1 = 0;
    float attackDistance_2 = 0;
    std::string resourceFileName;
    std::string growUpId;
    std::string attackId_1;
    std::string attackAnim_1;
    std::string attackId_2 = "-1";
    std::string attackAnim_2;
    float mpConsume = 0;
    std::string AIBehaviorId = "-1";
    DeathType deathType = DeathType::ParticleAndAnimation;
    std::int32_t Mass = 0;
    std::int32_t DeathAction = 0;
    std::string deathTone;
    std::vector<CharacterGrowData> growList;
    std::int32_t level = 0;
    bool unlock = false;
    bool isMianViewDisplay = false;
    std::int32_t MainViewSortId = 0;

    // Assigning saves the record's file.
    std::int32_t Level() const { return level; }
    void SetLevel(std::int32_t value);
    bool Unlock() const { return unlock; }
    void SetUnlock(bool value);

    // The level rule: level 0 reads the record's own stats and skin "1"; level n
    // reads growList[n - 1]. Unit "999" always wears "default".
    float LevelAttack() const;
    float LevelDefence() const;
    float LevelHp() const;
    std::string LevelSkin() const;
    // The growth row of the current level, or none at level 0.
    const CharacterGrowData* CurrentGrow() const;

    // Loads or creates "CharacterData" + Id.
    void Init() override;
    void ReadFromProtobuf() override;
    void WriteToProtobuf() override;

    // A copy that is never saved: Id and name get "(Clone)", advert fields unset.
    std::shared_ptr<CharacterData> Clone() const;

    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
