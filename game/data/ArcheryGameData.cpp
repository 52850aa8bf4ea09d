/*
 * Loads the interface sprite names and publishes the asset through a static pointer. Read has to
 * come before Init, which uses the stored file name when it reports faults.
 */
#include "game/data/ArcheryGameData.h"

#include "game/data/RecordReader.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TableValidator.h"

namespace TarnGame {

std::shared_ptr<ArcheryGameData> ArcheryGameData::Instance;

void DisplayUISprite::Read(const RecordReader& reader) {
    reader.Read("mySprites", mySprites);
    reader.Read("CongratulationViewArray", CongratulationViewArray);
    reader.Read("halfWeaponSprites", halfWeaponSprites);
    reader.Read("bloodSprites", bloodSprites);
    reader.Read("playerSprites", playerSprites);
    reader.Read("playerWeaponSprites", playerWeaponSprites);
    reader.Read("playerEquipSprites", playerEquipSprites);
}

void ArcheryGameData::Init() {
    // shared_from_this requires that a shared_ptr already owns this object. Instance then shares
    // that ownership and keeps the asset alive.
    Instance = std::static_pointer_cast<ArcheryGameData>(shared_from_this());
    // The portraits follow the unit table, so they are checked once both are loaded.
    if (StrategyGameData::Instance) ReportContentFaults(file_, ValidateSpriteTable(*this, *StrategyGameData::Instance));
}

void ArcheryGameData::Read(const nlohmann::json& root, const std::string& file) {
    // Kept because Init reports the faults after the reader is gone.
    file_ = file;
    RecordReader(root, file, "ArcheryGameData", "").Object("UISpriteArray", UISpriteArray);
}

}  // namespace TarnGame
