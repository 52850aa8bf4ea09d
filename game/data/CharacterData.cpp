/*
 * Holds the unit records: their fields are read from the game tables, while level and unlock are
 * also kept in a save file per unit. The Level functions pick between the record's own stats and a
 * growth row, and share CurrentGrow for that choice. SetLevel and SetUnlock change the field first
 * and then write the save message, which carries both values.
 */
#include "game/data/CharacterData.h"

#include <stdexcept>

#include "CharacterDataProtobuf.pb.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Log.h"
#include "game/data/RecordReader.h"
#include "game/data/UnitIds.h"

namespace TarnGame {

void CharacterGrowData::Read(const RecordReader& reader) {
    objectType = TarnGameObjectType::CHARACTERGROW;
    ReadPrice(reader);
    reader.Read("characterId", characterId);
    reader.Read("level", level);
    reader.Read("attack", attack);
    reader.Read("defence", defence);
    reader.Read("hp", hp);
    reader.Read("skeletonName", skeletonName);
}

void CharacterData::Read(const RecordReader& reader) {
    objectType = TarnGameObjectType::CHARACTER;
    ReadPrice(reader);
    reader.Read("Id", Id);
    reader.Read("name", name);
    reader.Read("describe", describe);
    reader.Read("count", count);
    reader.Read("bornGap", bornGap);
    reader.Read("selfType", selfType, CharacterType::Base);
    reader.Read("targetType", targetType);
    reader.Read("attackTargetType", attackTargetType);
    reader.Read("attack", attack);
    reader.Read("defence", defence);
    reader.Read("hp", hp);
    reader.Read("speed_forward", speed_forward);
    reader.Read("speed_back", speed_back);
    reader.Read("warningDistance", warningDistance);
    reader.Read("speed_warning", speed_warning);
    reader.Read("warningAnim", warningAnim);
    reader.Read("attackDistance_1", attackDistance_1);
    reader.Read("attackDistance_2", attackDistance_2);
    reader.Read("resourceFileName", resourceFileName);
    reader.Read("growUpId", growUpId);
    reader.Read("attackId_1", attackId_1);
    reader.Read("attackAnim_1", attackAnim_1);
    reader.Read("attackId_2", attackId_2);
    reader.Read("attackAnim_2", attackAnim_2);
    reader.Read("mpConsume", mpConsume);
    reader.Read("AIBehaviorId", AIBehaviorId);
    reader.Read("deathType", deathType, DeathType::RagDoll);
    reader.Read("Mass", Mass);
    reader.Read("DeathAction", DeathAction);
    reader.Read("deathTone", deathTone);
    // The position of a row in this list decides its level; CurrentGrow does not look at the row's
    // own level text.
    reader.List("growList", growList);
    reader.Read("level", level);
    reader.Read("unlock", unlock);
    reader.Read("isMianViewDisplay", isMianViewDisplay);
    reader.Read("MainViewSortId", MainViewSortId);
}

// With three growth rows, level 3 gives the row at index 2 and level 4 throws. The pointer leads
// into growList, so it must not be kept across a change to that list or beyond the life of this
// record.
const CharacterGrowData* CharacterData::CurrentGrow() const {
    if (level == 0) return nullptr;
    if (level < 0 || static_cast<std::size_t>(level) > growList.size())
        throw engine::ContentError("characterDataConfig: unit \"" + Id + "\" has no growth row for level " +
                                   std::to_string(level));
    return &growList[static_cast<std::size_t>(level - 1)];
}

float CharacterData::LevelAttack() const {
    const CharacterGrowData* grow = CurrentGrow();
    return grow ? grow->attack : attack;
}

float CharacterData::LevelDefence() const {
    const CharacterGrowData* grow = CurrentGrow();
    return grow ? grow->defence : defence;
}

float CharacterData::LevelHp() const {
    const CharacterGrowData* grow = CurrentGrow();
    return grow ? grow->hp : hp;
}

std::string CharacterData::LevelSkin() const {
    // Tested before the growth row is looked up, so this unit gets its skin even at a level that
    // has no row.
    if (Id == UnitIds::kSkeleton) return "default";
    const CharacterGrowData* grow = CurrentGrow();
    return grow ? grow->skeletonName : std::string("1");
}

// The value is stored without a range check; a level with no growth row shows up as a ContentError
// once the stats are read.
void CharacterData::SetLevel(std::int32_t value) {
    level = value;
    WriteToProtobuf();
}

void CharacterData::SetUnlock(bool value) {
    unlock = value;
    WriteToProtobuf();
}

void CharacterData::Init() { Initialize("CharacterData", Id); }

void CharacterData::ReadFromProtobuf() {
    // The callback returns false when the bytes do not parse, and level and unlock are then left
    // as they were.
    ReadSaveFile([this](const std::string& bytes) {
        CharacterDataProtobuf message;
        if (!message.ParseFromString(bytes)) return false;
        // The file is named after the record, so its id can only repeat the record's;
        // taking another one would break the unit table's keys.
        if (!message.id().empty() && message.id() != Id)
            engine::Log::Warning("save file CharacterData" + Id + " names unit \"" + message.id() +
                                 "\"; keeping \"" + Id + "\"");
        // Assigned directly, because SetLevel and SetUnlock would write the file again while it is
        // being read.
        level = message.level();
        unlock = message.unlock();
        return true;
    });
}

void CharacterData::WriteToProtobuf() {
    // A record without a save file name changes in memory only.
    if (SaveFileName().empty()) return;
    CharacterDataProtobuf message;
    message.set_id(Id);
    message.set_level(level);
    message.set_unlock(unlock);
    std::string bytes;
    if (!message.SerializeToString(&bytes))
        throw std::runtime_error("CharacterData" + Id + ": the save message could not be serialised");
    WriteSaveFile(bytes);
}

std::shared_ptr<CharacterData> CharacterData::Clone() const {
    // Copies the current level, unlock state and growth rows by value, so the copy has the same
    // level stats and later changes to its rows do not reach the original.
    auto clone = std::make_shared<CharacterData>(*this);
    clone->Id += "(Clone)";
    clone->name += "(Clone)";
    clone->adsNeed = 0;
    clone->adsFinished = 0;
    clone->SetAdsFinished(0);
    clone->DetachSaveFile();
    return clone;
}

}  // namespace TarnGame
