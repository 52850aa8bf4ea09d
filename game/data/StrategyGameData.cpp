/*
 * Fills the root asset from JSON, lays the player's saved state over it and publishes the result.
 * Read takes the authored values and sets aside a copy of the authored profile; Init then checks
 * the tables, loads the saves, prepares each holder and repairs saved values that do not fit the
 * tables. Read has to come before Init, which reports under the stored file name and falls back on
 * that copy. Instance is assigned last, so Loaded hands out a finished asset or throws.
 */
#include "game/data/StrategyGameData.h"

#include "engine/core/ContentError.h"
#include "engine/platform/Log.h"
#include "game/data/OwedDiamonds.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveBatch.h"
#include "game/data/TableValidator.h"

namespace TarnGame {

std::shared_ptr<StrategyGameData> StrategyGameData::Instance;

StrategyGameData& StrategyGameData::Loaded(std::string_view user) {
    if (!Instance) throw engine::ContentError(std::string(user) + ": the game data is not loaded");
    return *Instance;
}

// Unlike Loaded, this answers false when no data is published, so it can be asked at any time.
bool StrategyGameData::InEndlessMode() { return Instance && Instance->currentGameMode == GameMode::Endless; }

void StrategyGameData::Read(const nlohmann::json& root, const std::string& file) {
    file_ = file;
    // The record name is empty, so nested fields are reported by their own name, such as
    // "profile", without a prefix.
    const RecordReader asset(root, file, "StrategyGameData", "");
    asset.Read("currentGameMode", currentGameMode, GameMode::Endless);
    asset.Read("currentStageId", currentStageId);
    asset.Object("profile", profile);
    characterDataConfig.Read(asset.Holder("characterDataConfig"));
    characterGrowDataConfig.Read(asset.Holder("characterGrowDataConfig"));
    npcConfig.Read(asset.Holder("npcConfig"));
    weaponConfig.Read(asset.Holder("weaponConfig"));
    equipConfig.Read(asset.Holder("equipConfig"));
    dropPackageConfig.Read(asset.Holder("dropPackageConfig"));
    stageDataConfig.Read(asset.Holder("stageDataConfig"));
    attackDataConfig.Read(asset.Holder("attackDataConfig"));
    aiConfig.Read(asset.Holder("aiConfig"));
    asset.List("signInDataList", signInDataList);
    globalDataConfig.Read(asset.Holder("globalDataConfig"));
    diamond2GoldDataConfig.Read(asset.Holder("diamond2GoldDataConfig"));
    fightCandidateConfig.Read(asset.Holder("fightCandidateConfig"));
    // Copied before Init loads the save over profile; afterwards the authored values could no
    // longer be told from the saved ones.
    authoredProfile_ = profile;
}

void StrategyGameData::Init() {
    ReportContentFaults(file_, ValidateTables(*this));
    // Has to run before the Init calls below that read save files, or they would load the state
    // from before the interrupted change.
    SaveBatch::Recover();
    profile.Init();
    // Follows profile.Init, because loading the save replaces the balances that Read put there.
    OwedDiamonds::Settle(profile);
    attackDataConfig.Init();
    stageDataConfig.Init();
    aiConfig.Init();
    globalDataConfig.Init();
    characterGrowDataConfig.Init();
    characterDataConfig.Init();
    npcConfig.Init();
    weaponConfig.Init();
    equipConfig.Init();
    dropPackageConfig.Init();
    diamond2GoldDataConfig.Init();
    fightCandidateConfig.Init();
    ReportContentFaults(file_, ValidateLineUp(*this));
    // Needs both the loaded saves and the finished lookups, since it searches the tables for each
    // saved id.
    RepairSavedState();
    // Only whole tables are published: a lookup that failed to build (a duplicate
    // key) has thrown before this, and whatever was published before stays.
    Instance = std::static_pointer_cast<StrategyGameData>(shared_from_this());
}

void StrategyGameData::RepairSavedState() {
    auto repair = [](const char* field, const std::string& value, bool known, const std::string& authored,
                     auto&& assign) {
        // A value equal to the authored one is left alone even when the tables lack it, as
        // assigning it again would change nothing.
        if (known || value == authored) return;
        engine::Log::Error(std::string("saved profile field ") + field + " names \"" + value +
                           "\", which the tables lack; going back to \"" + authored + "\"");
        assign(authored);
    };
    repair("weaponId", profile.weaponId, weaponConfig.Find(profile.weaponId) != nullptr, authoredProfile_.weaponId,
           [this](const std::string& v) { profile.SetWeaponId(v); });
    repair("hatId", profile.hatId, equipConfig.Find(profile.hatId) != nullptr, authoredProfile_.hatId,
           [this](const std::string& v) { profile.SetHatId(v); });
    repair("equipId", profile.equipId, equipConfig.Find(profile.equipId) != nullptr, authoredProfile_.equipId,
           [this](const std::string& v) { profile.SetEquipId(v); });
    repair("mainMissionProgress", profile.mainMissionProgress,
           stageDataConfig.Find(profile.mainMissionProgress) != nullptr, authoredProfile_.mainMissionProgress,
           [this](const std::string& v) { profile.SetMainMissionProgress(v); });

    for (const auto& unit : characterDataConfig.characterDataList) {
        // Level 0 has no growth entry of its own, so the top level equals the list's size: with 5
        // entries, 0 to 5 are valid, 7 becomes 5 and -2 becomes 0.
        const auto top = static_cast<std::int32_t>(unit->growList.size());
        if (unit->level >= 0 && unit->level <= top) continue;
        engine::Log::Error("save file CharacterData" + unit->Id + " holds level " + std::to_string(unit->level) +
                           ", outside 0.." + std::to_string(top) + "; keeping the nearest level");
        unit->SetLevel(unit->level < 0 ? 0 : top);
    }

    // The line-up comes from the preference store: only units of the table may stay.
    std::vector<std::string> lineUp;
    for (const std::string& id : fightCandidateConfig.fightCandidateList) {
        if (characterDataConfig.Find(id))
            lineUp.push_back(id);
        else
            engine::Log::Warning("line-up names unit \"" + id + "\", which the tables lack; it is left out");
    }
    // lineUp is the stored list with unknown ids left out, so equal sizes mean equal lists and the
    // setter is needed only when something was dropped.
    if (lineUp.size() != fightCandidateConfig.fightCandidateList.size())
        fightCandidateConfig.SetFightCandidateList(std::move(lineUp));
}

HeroStats StrategyGameData::HeroFightStats() const {
    // The cloth gives two of the three stats; the returned values must keep the order of
    // HeroStats: attack, defence, hp.
    const EquipData& cloth = equipConfig.Get(profile.EquipId());
    return {weaponConfig.Get(profile.WeaponId()).attack, cloth.defence, cloth.hp};
}

}  // namespace TarnGame
