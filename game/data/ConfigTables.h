#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/CharacterData.h"
#include "game/data/CombatRecords.h"
#include "game/data/ConfigTable.h"
#include "game/data/GearData.h"
#include "game/data/GlobalData.h"
#include "game/data/NPCData.h"
#include "game/data/RewardData.h"
#include "game/data/StageData.h"

namespace TarnGame {

class RecordReader;

// The table holders of the game data. Each keeps its list in authored order and,
// after Init, a dictionary by text id; Get throws engine::ContentError for an id the
// table lacks, Find returns none.

struct CharacterDataConfig {
    static constexpr const char* kName = "characterDataConfig";
    Table<CharacterData> characterDataList;
    Dictionary<CharacterData> characterDataDictionary;

    // Restores every record from its save file (in list order), then keys them by Id.
    void Init();
    CharacterData& Get(std::string_view id) const { return Lookup(kName, characterDataDictionary, id); }
    CharacterData* Find(std::string_view id) const { return TarnGame::Find(characterDataDictionary, id); }
    void Read(const RecordReader& reader);
};

struct CharacterGrowDataConfig {
    static constexpr const char* kName = "characterGrowDataConfig";
    Table<CharacterGrowData> characterGrowDataList;
    Dictionary<CharacterGrowData> characterGrowDataDictionary;

    // Keyed by characterId followed by the three-digit level number.
    void Init();
    CharacterGrowData& Get(std::string_view key) const { return Lookup(kName, characterGrowDataDictionary, key); }
    CharacterGrowData* Find(std::string_view key) const { return TarnGame::Find(characterGrowDataDictionary, key); }
    void Read(const RecordReader& reader);
};

struct NPCConfig {
    static constexpr const char* kName = "npcConfig";
    Table<NPCData> npcDataList;
    Dictionary<NPCData> npcDataDictionary;

    void Init();
    NPCData& Get(std::string_view id) const { return Lookup(kName, npcDataDictionary, id); }
    NPCData* Find(std::string_view id) const { return TarnGame::Find(npcDataDictionary, id); }
    void Read(const RecordReader& reader);
};

struct WeaponConfig {
    static constexpr const char* kName = "weaponConfig";
    Table<WeaponData> weaponDataList;
    Dictionary<WeaponData> weaponDataDictionary;

    void Init();
    WeaponData& Get(std::string_view id) const { return Lookup(kName, weaponDataDictionary, id); }
    WeaponData* Find(std::string_view id) const { return TarnGame::Find(weaponDataDictionary, id); }
    void Read(const RecordReader& reader);
};

struct EquipConfig {
    static constexpr const char* kName = "equipConfig";
    Table<EquipData> equipDataList;
    Dictionary<EquipData> equipDataDictionary;

    void Init();
    EquipData& Get(std::string_view id) const { return Lookup(kName, equipDataDictionary, id); }
    EquipData* Find(std::string_view id) const { return TarnGame::Find(equipDataDictionary, id); }
    void Read(const RecordReader& reader);
};

struct DropPackageConfig {
    static constexpr const char* kName = "dropPackageConfig";
    Table<DropPackageData> dropPackageDataList;
    Dictionary<DropPackageData> dropPackageDataDictionary;

    void Init();
    DropPackageData& Get(std::string_view id) const { return Lookup(kName, dropPackageDataDictionary, id); }
    DropPackageData* Find(std::string_view id) const { return TarnGame::Find(dropPackageDataDictionary, id); }
    void Read(const RecordReader& reader);
};

struct StageDataConfig {
    static constexpr const char* kName = "stageDataConfig";
    Table<StageData> stageDataList;
    Dictionary<StageData> stageDataDictionary;
    std::int32_t count = 0;
    std::int32_t index = 0;

    void Init();
    // The id of a uniformly drawn endless stage (its position kept in `index`); none,
    // with an error in the log, when the table has no endless stage.
    std::optional<std::string> RandomAEndlessStage();
    StageData& Get(std::string_view id) const { return Lookup(kName, stageDataDictionary, id); }
    StageData* Find(std::string_view id) const { return TarnGame::Find(stageDataDictionary, id); }
    void Read(const RecordReader& reader);
};

struct GlobalDataConfig {
    static constexpr const char* kName = "globalDataConfig";
    Table<GlobalData> globalDataList;
    Dictionary<GlobalData> globalDataDictionary;

    void Init();
    GlobalData& Get(std::string_view id) const { return Lookup(kName, globalDataDictionary, id); }
    GlobalData* Find(std::string_view id) const { return TarnGame::Find(globalDataDictionary, id); }
    // The value at `position` of the list; a missing position is a content error.
    float ValueAt(std::size_t position) const;
    void Read(const RecordReader& reader);
};

struct Diamond2GoldDataConfig {
    static constexpr const char* kName = "diamond2GoldDataConfig";
    Table<Diamond2GoldData> diamond2GoldDataList;
    Dictionary<Diamond2GoldData> diamond2GoldDataDictionary;

    void Init();
    Diamond2GoldData& Get(std::string_view id) const { return Lookup(kName, diamond2GoldDataDictionary, id); }
    void Read(const RecordReader& reader);
};

// The combat kit's tables: attacks, projectiles, damage boxes and buffs.
struct AttackDataConfig {
    static constexpr const char* kName = "attackDataConfig";
    Table<StrategyGameKit::AttackData> attackDataList;
    Dictionary<StrategyGameKit::AttackData> attackDataDictionary;
    Table<StrategyGameKit::ProjectileData> projectileDataList;
    Dictionary<StrategyGameKit::ProjectileData> projectileDataDictionary;
    Table<StrategyGameKit::DamageBoxData> damageBoxDataList;
    Dictionary<StrategyGameKit::DamageBoxData> damageBoxDataDictionary;
    Table<StrategyGameKit::BuffData> buffDataList;
    Dictionary<StrategyGameKit::BuffData> buffDataDictionary;

    void Init();
    StrategyGameKit::AttackData& Attack(std::string_view id) const;
    StrategyGameKit::ProjectileData& Projectile(std::string_view id) const;
    StrategyGameKit::DamageBoxData& DamageBox(std::string_view id) const;
    StrategyGameKit::BuffData& Buff(std::string_view id) const;
    void Read(const RecordReader& reader);
};

// The behaviour records.
struct AIConfig {
    static constexpr const char* kName = "aiConfig";
    Table<StrategyGameKit::AIData> aiList;
    Dictionary<StrategyGameKit::AIData> aiDictionary;

    void Init();
    StrategyGameKit::AIData& Get(std::string_view id) const { return Lookup(kName, aiDictionary, id); }
    StrategyGameKit::AIData* Find(std::string_view id) const { return TarnGame::Find(aiDictionary, id); }
    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
