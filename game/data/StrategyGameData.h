#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTables.h"
#include "game/data/DataEnums.h"
#include "game/data/FightCandidateConfig.h"
#include "game/data/RewardData.h"
#include "game/data/StrategyGameProfile.h"
#include "game/data/TarnScriptableObject.h"

namespace TarnGame {

// What the hero fights with.
struct HeroStats {
    float attack = 0;
    float defence = 0;
    float hp = 0;
};

// The root data asset: every configuration table, the player's profile and the
// mode and stage of the next battle.
class StrategyGameData : public TarnScriptableObject {
public:
    // The live asset, set by Init; holding it keeps the tables alive whatever the
    // resource cache releases.
    static std::shared_ptr<StrategyGameData> Instance;
    // The live asset for code that cannot run without it; `user` names that code in
    // the content error thrown when the data is not loaded.
    static StrategyGameData& Loaded(std::string_view user);

    GameMode currentGameMode = GameMode::MainMission;
    std::string currentStageId;
    StrategyGameProfile profile;
    CharacterDataConfig characterDataConfig;
    CharacterGrowDataConfig characterGrowDataConfig;
    NPCConfig npcConfig;
    WeaponConfig weaponConfig;
    EquipConfig equipConfig;
    DropPackageConfig dropPackageConfig;
    StageDataConfig stageDataConfig;
    AttackDataConfig attackDataConfig;
    AIConfig aiConfig;
    std::vector<SignInData> signInDataList;
    GlobalDataConfig globalDataConfig;
    Diamond2GoldDataConfig diamond2GoldDataConfig;
    FightCandidateConfig fightCandidateConfig;

    // Reports every inconsistency of the tables to the log, restores the profile and
    // the units from their save files, builds every lookup and then publishes the
    // asset. A table with a duplicate key throws engine::ContentError (after the
    // report), as the holder's Init fails, and the asset is not published.
    void Init() override;
    void Read(const nlohmann::json& root, const std::string& file) override;

    // The global value with this id (a content error when missing), for tools and
    // tests; game code reads the named accessors of globalDataConfig.
    float GlobalValue(std::string_view id) const { return globalDataConfig.Get(id).value; }

    // The hero's stats from the gear the profile names: his bow's attack, and the
    // defence and hit points of the cloth he wears. The hat is worn for its looks
    // and adds nothing. Unknown gear is a content error naming the table and id.
    HeroStats HeroFightStats() const;

private:
    // Saved values that name records the tables lack go back to the authored ones.
    void RepairSavedState();

    StrategyGameProfile authoredProfile_;
};

}  // namespace TarnGame
