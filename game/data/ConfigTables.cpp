/*
 * Fills the game's record tables from authored content and indexes them by text id. The work has
 * two steps: Read has the reader fill the lists, then Init builds each dictionary over the same
 * shared records, so an id lookup finds nothing until Init has run. BuildDictionary clears before
 * it fills, so Init can rebuild the index after a list changes, and a repeated key stops it with a
 * ContentError. The stage, global and combat holders add a random draw, checked access by list
 * position, and one lookup per table.
 */
#include "game/data/ConfigTables.h"

#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/data/RecordReader.h"

namespace TarnGame {
namespace {
template <class T>
std::string IdOf(const T& record) {
    // The key is a copy, so changing a record's id after Init does not move it in the dictionary.
    return record.id;
}
}  // namespace

void CharacterDataConfig::Init() {
    for (const auto& record : characterDataList) record->Init();
    // This record spells its key field `Id`, so IdOf, which reads `id`, cannot serve here.
    BuildDictionary(kName, characterDataList, characterDataDictionary, [](const CharacterData& r) { return r.Id; });
}

void CharacterDataConfig::Read(const RecordReader& reader) { reader.Table("characterDataList", characterDataList); }

void CharacterGrowDataConfig::Init() {
    // The key joins two values, so one character may have many rows, but two rows for the same
    // character and level throw.
    BuildDictionary(kName, characterGrowDataList, characterGrowDataDictionary,
                    [](const CharacterGrowData& r) { return r.Key(); });
}

void CharacterGrowDataConfig::Read(const RecordReader& reader) {
    reader.Table("characterGrowDataList", characterGrowDataList);
}

void NPCConfig::Init() { BuildDictionary(kName, npcDataList, npcDataDictionary, IdOf<NPCData>); }
void NPCConfig::Read(const RecordReader& reader) { reader.Table("npcDataList", npcDataList); }

void WeaponConfig::Init() { BuildDictionary(kName, weaponDataList, weaponDataDictionary, IdOf<WeaponData>); }
void WeaponConfig::Read(const RecordReader& reader) { reader.Table("weaponDataList", weaponDataList); }

void EquipConfig::Init() { BuildDictionary(kName, equipDataList, equipDataDictionary, IdOf<EquipData>); }
void EquipConfig::Read(const RecordReader& reader) { reader.Table("equipDataList", equipDataList); }

void DropPackageConfig::Init() {
    BuildDictionary(kName, dropPackageDataList, dropPackageDataDictionary, IdOf<DropPackageData>);
}
void DropPackageConfig::Read(const RecordReader& reader) { reader.Table("dropPackageDataList", dropPackageDataList); }

void StageDataConfig::Init() {
    // RandomAEndlessStage uses this count as its bound, so a list that changes size needs Init
    // again before the next draw.
    count = static_cast<std::int32_t>(stageDataList.size());
    BuildDictionary(kName, stageDataList, stageDataDictionary, IdOf<StageData>);
}

std::optional<std::string> StageDataConfig::RandomAEndlessStage() {
    bool any = false;
    // This scan proves that the redraw loop below can end; with no endless stage it would spin
    // forever. A count of 0, as before Init, also leaves through the error path.
    for (std::int32_t i = 0; i < count && !any; ++i) any = stageDataList[static_cast<std::size_t>(i)]->IsEndless();
    if (!any) {
        engine::Log::Error("stageDataConfig: no endless stage (an id starting with \"9\") to draw");
        return std::nullopt;
    }
    // Redraw until an endless stage comes up: every position stays equally likely.
    do {
        // With 2 endless stages among 10, a draw succeeds one time in five, so about 5 draws are
        // needed on average.
        index = engine::Random::Range(0, count);
    } while (!stageDataList[static_cast<std::size_t>(index)]->IsEndless());
    return stageDataList[static_cast<std::size_t>(index)]->id;
}

void StageDataConfig::Read(const RecordReader& reader) {
    reader.Table("stageDataList", stageDataList);
    reader.Read("index", index);
}

void GlobalDataConfig::Init() { BuildDictionary(kName, globalDataList, globalDataDictionary, IdOf<GlobalData>); }

float GlobalDataConfig::At(std::size_t position) const {
    // An empty list throws for every position, since 0 is already past its end.
    if (position >= globalDataList.size())
        throw engine::ContentError(std::string(kName) + ": no value at position " + std::to_string(position));
    return globalDataList[position]->value;
}

float GlobalDataConfig::GroundRowGap(std::size_t gap) const {
    // The gap is checked before the list is read because the next position holds a different
    // value: gap 3 would give position 5, the first sky row gap, without any error.
    if (gap >= kGroundRowGaps)
        throw engine::ContentError(std::string(kName) + ": no ground row gap " + std::to_string(gap));
    return At(2 + gap);
}

float GlobalDataConfig::SkyRowGap(std::size_t gap) const {
    // Likewise gap 2 would give position 7, which LowestSkyRowLift reads.
    if (gap >= kSkyRowGaps)
        throw engine::ContentError(std::string(kName) + ": no sky row gap " + std::to_string(gap));
    return At(5 + gap);
}

void GlobalDataConfig::Read(const RecordReader& reader) { reader.Table("globalDataList", globalDataList); }

void Diamond2GoldDataConfig::Init() {
    BuildDictionary(kName, diamond2GoldDataList, diamond2GoldDataDictionary, IdOf<Diamond2GoldData>);
}
void Diamond2GoldDataConfig::Read(const RecordReader& reader) {
    reader.Table("diamond2GoldDataList", diamond2GoldDataList);
}

void AttackDataConfig::Init() {
    using namespace StrategyGameKit;
    // Each table has its own dictionary, so an attack and a buff may share an id. The holder text
    // includes the list name, so an error tells which of the four tables is at fault.
    BuildDictionary("attackDataConfig.attackDataList", attackDataList, attackDataDictionary, IdOf<AttackData>);
    BuildDictionary("attackDataConfig.projectileDataList", projectileDataList, projectileDataDictionary,
                    IdOf<ProjectileData>);
    BuildDictionary("attackDataConfig.damageBoxDataList", damageBoxDataList, damageBoxDataDictionary,
                    IdOf<DamageBoxData>);
    BuildDictionary("attackDataConfig.buffDataList", buffDataList, buffDataDictionary, IdOf<BuffData>);
}

// The reference leads to the record that the list also holds, so a change made through it is seen
// by every other user of that record.
StrategyGameKit::AttackData& AttackDataConfig::Attack(std::string_view id) const {
    return Lookup("attackDataConfig.attackDataList", attackDataDictionary, id);
}
StrategyGameKit::ProjectileData& AttackDataConfig::Projectile(std::string_view id) const {
    return Lookup("attackDataConfig.projectileDataList", projectileDataDictionary, id);
}
StrategyGameKit::DamageBoxData& AttackDataConfig::DamageBox(std::string_view id) const {
    return Lookup("attackDataConfig.damageBoxDataList", damageBoxDataDictionary, id);
}
StrategyGameKit::BuffData& AttackDataConfig::Buff(std::string_view id) const {
    return Lookup("attackDataConfig.buffDataList", buffDataDictionary, id);
}

void AttackDataConfig::Read(const RecordReader& reader) {
    reader.Table("attackDataList", attackDataList);
    reader.Table("projectileDataList", projectileDataList);
    reader.Table("damageBoxDataList", damageBoxDataList);
    reader.Table("buffDataList", buffDataList);
}

void AIConfig::Init() { BuildDictionary(kName, aiList, aiDictionary, IdOf<StrategyGameKit::AIData>); }
void AIConfig::Read(const RecordReader& reader) { reader.Table("aiList", aiList); }

}  // namespace TarnGame
