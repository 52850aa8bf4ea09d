#pragma once
#include <string>

#include "game/data/TarnGameObject.h"

namespace TarnGame {

class RecordReader;

// One hero bow; each level of the upgrade chain is its own record.
class WeaponData : public TarnGameObject {
public:
    std::string id;
    float throwSpeed_min = 0;
    float throwSpeed_max = 0;
    float storeUpTime = 0;
    std::string attackId;
    float attack = 0;
    std::string animationName;
    std::string weaponSpriteName;
    std::string nextLevelId = "-1";

    void Read(const RecordReader& reader);
};

// One hero hat or cloth level.
class EquipData : public TarnGameObject {
public:
    std::string id;
    float defence = 0;
    float hp = 0;
    std::string equipSpriteName;
    std::string nextLevelId = "-1";

    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
