// Reading of the small records of the game tables.
#include <limits>

#include "game/data/GearData.h"
#include "game/data/GlobalData.h"
#include "game/data/NPCData.h"
#include "game/data/RecordReader.h"
#include "game/data/RewardData.h"
#include "game/data/StageData.h"

namespace TarnGame {

// A field missing from the file leaves its member as it was, so the initialisers in the class
// serve as defaults: a record without aiId keeps "-1", and one without hp keeps 0.
void NPCData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("characterId", characterId);
    reader.Read("attack", attack);
    reader.Read("defence", defence);
    reader.Read("hp", hp);
    reader.Read("aiId", aiId);
    reader.Read("skeletonName", skeletonName);
    reader.Read("dropPackageId", dropPackageId);
    reader.Read("dropChance", dropChance);
    // As an int32 this accepts 5 or 5.0 but throws on 5.5, unlike the float stats above.
    reader.Read("mpProvide", mpProvide);
}

void OpponentUnit::Read(const RecordReader& reader) {
    reader.Read("opponentId", opponentId);
    reader.Read("nextGap", nextGap);
}

void StageData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("chapter", chapter);
    reader.Read("stageNum", stageNum);
    // Read leaves its target alone when the field is absent, so a starting value that marks
    // "unset" tells a missing award from an award of 0. With "goldAward": 0 the flag is true; with
    // no field the flag is false, and goldAward is 0 in both cases.
    constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();
    std::int32_t gold = kUnset;
    reader.Read("goldAward", gold);
    hasGoldAward = gold != kUnset;
    goldAward = hasGoldAward ? gold : 0;
    reader.List("opponentunitList_Init", opponentunitList_Init);
    reader.List("opponentunitList_Loop", opponentunitList_Loop);
    reader.Read("statueHp", statueHp);
    reader.Read("spriteName", spriteName);
    reader.Read("nextStageId", nextStageId);
    reader.Read("stageDescribe", stageDescribe);
    reader.Read("stagePreviewList", stagePreviewList);
    reader.Read("initEnergy", initEnergy);
}

void WeaponData::Read(const RecordReader& reader) {
    // The kind is set in code, because the record's class already decides it.
    objectType = TarnGameObjectType::GUN;
    ReadPrice(reader);
    reader.Read("id", id);
    reader.Read("throwSpeed_min", throwSpeed_min);
    reader.Read("throwSpeed_max", throwSpeed_max);
    reader.Read("storeUpTime", storeUpTime);
    reader.Read("attackId", attackId);
    reader.Read("attack", attack);
    reader.Read("animationName", animationName);
    reader.Read("weaponSpriteName", weaponSpriteName);
    // Without this field the member keeps "-1", its initial value.
    reader.Read("nextLevelId", nextLevelId);
}

void EquipData::Read(const RecordReader& reader) {
    // EQUIPMENT covers hats and cloths alike; no field read in this method tells them apart.
    objectType = TarnGameObjectType::EQUIPMENT;
    ReadPrice(reader);
    reader.Read("id", id);
    reader.Read("defence", defence);
    reader.Read("hp", hp);
    reader.Read("equipSpriteName", equipSpriteName);
    reader.Read("nextLevelId", nextLevelId);
}

void DropItem::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("cashType", cashType, GameCashType::GOLD);
    reader.Read("currency", currency);
    reader.Read("chance", chance);
}

void DropPackageData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.List("dropItemList", dropItemList);
}

void SignInData::Read(const RecordReader& reader) {
    // No id is read here. If the file gives none either, a content error names the element by its
    // index alone, such as "[3]".
    reader.Read("icon", icon);
    reader.Read("goldCount", goldCount);
}

void Diamond2GoldData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("chance", chance);
    reader.Read("goldRandomMin", goldRandomMin);
    reader.Read("goldRandomMax", goldRandomMax);
    reader.Read("goldImageName", goldImageName);
}

void GlobalData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    // A missing value stays 0 without an error, while a text or a number beyond float range
    // throws.
    reader.Read("value", value);
    reader.Read("description", description);
}

}  // namespace TarnGame
