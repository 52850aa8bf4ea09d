#pragma once
#include <array>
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

// The global tuning values. Game code reads each through its named accessor below;
// most are found by their id, a few by their position in the authored list (so the
// order of that list is part of the content). Start-up validation checks that every
// id below exists and that the list reaches kLastNamedPosition; an accessor whose
// entry is missing anyway throws a content error naming the id or the position.
struct GlobalDataConfig {
    static constexpr const char* kName = "globalDataConfig";
    static constexpr std::array<const char*, 8> kNamedIds = {"100", "101", "108", "109", "110", "113", "114", "115"};
    static constexpr std::size_t kLastNamedPosition = 12;
    static constexpr std::size_t kGroundRowGaps = 3;
    static constexpr std::size_t kSkyRowGaps = 2;

    Table<GlobalData> globalDataList;
    Dictionary<GlobalData> globalDataDictionary;

    void Init();
    GlobalData& Get(std::string_view id) const { return Lookup(kName, globalDataDictionary, id); }
    GlobalData* Find(std::string_view id) const { return TarnGame::Find(globalDataDictionary, id); }
    void Read(const RecordReader& reader);

    // "100": the hero's walking speed to the right, in units per second.
    float HeroSpeedRight() const { return Get("100").value; }
    // "101": the hero's walking speed to the left.
    float HeroSpeedLeft() const { return Get("101").value; }
    // "108": depth scaling of ground, magic, building and base units (their scale span is 1 - value).
    float GroundDepthScaling() const { return Get("108").value; }
    // "109": depth scaling of flying units.
    float SkyDepthScaling() const { return Get("109").value; }
    // "110": the diamonds one diamond-to-gold draw costs.
    float DiamondsPerGoldDraw() const { return Get("110").value; }
    // "113": endless mode's number of difficulty steps.
    static constexpr const char* kEndlessStepsId = "113";
    float EndlessSteps() const { return Get(kEndlessStepsId).value; }
    // "114": endless mode's energy at the start of a battle.
    float EndlessStartEnergy() const { return Get("114").value; }
    // "115": endless mode's seconds before a unit past the right edge returns as an opponent.
    float EndlessReturnDelay() const { return Get("115").value; }
    // Positions 2, 3 and 4: the height from ground spawn row `gap` to the next (gap 0..2).
    float GroundRowGap(std::size_t gap) const;
    // Positions 5 and 6: the height from sky spawn row `gap` to the next (gap 0..1).
    float SkyRowGap(std::size_t gap) const;
    // Position 7: how much higher the lowest sky row stands than the middle of ground rows 0 and 1.
    float LowestSkyRowLift() const { return At(7); }
    // Position 11: the defence coefficient k of the damage formula.
    float DefenceCoefficient() const { return At(11); }
    // Position 12: the flat term c added to every damage amount.
    float FlatDamage() const { return At(12); }

private:
    // The value at `position` of the list; a missing position is a content error.
    float At(std::size_t position) const;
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
