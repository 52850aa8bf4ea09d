#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/battle/BattleAssets.h"
#include "game/combat/Battlefield.h"
#include "game/combat/CharacterEnums.h"
#include "game/data/ConfigTable.h"
#include "game/data/StageData.h"

namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

class CharacterData;
struct NPCData;
class TarnEventArgs;

// Where a unit enters the field, when it must not take a spawn row.
struct BornConfig {
    explicit BornConfig(glm::vec3 bornPosition) : BornPosition(bornPosition) {}
    glm::vec3 BornPosition;
};

// The unit loader of a battle: creates every unit but the two bases, places it on
// a spawn row, dresses it for its side and level, keeps the two team lists every
// target search walks (each side's base at element 0) and plays the stage's
// opponent script, or endless mode's chain of stages.
class CharacterLoader : public engine::ComponentT<CharacterLoader> {
public:
    using Team = StrategyGameKit::Team;

    static constexpr float PLAYER_BORN_OFFSET_X = -7.0f;
    static constexpr float ENEMY_BORN_OFFSET_X = 27.0f;
    static constexpr float CHARACTER_BORN_OFFSET_Y = -2.0f;
    static constexpr const char* kUnitTemplateFolder = "Prefab/Character/";
    // Units a kind's pool is made with, besides the one it keeps back.
    static constexpr std::int32_t kUnitPoolSize = 3;
    static constexpr const char* kPlayerTemplate = "Prefab/Character/Player";

    CharacterLoader() = default;
    // A copy is not published and holds no team.
    CharacterLoader(const CharacterLoader& other);
    ~CharacterLoader() override;

    static CharacterLoader* Instance() { return instance_; }
    // Puts the profile's bow and cloth on a figure made from the hero's template.
    static void DressHero(engine::Node* hero);

    // Empties both teams, lays out the spawn rows and takes the opponent script of
    // `stageId` (main mission) or of a drawn endless stage.
    void Init(const std::string& stageId);
    // The next endless stage: one difficulty step up (to the cap) and a fresh draw.
    void InstallEnemy();
    StrategyGameKit::Character* GeneratePlayer(glm::vec3 position);
    // One unit, initialised and listed with its team; none (with an error in the log)
    // when the record's level lies beyond its growth list or its template is missing.
    StrategyGameKit::Character* GenerateOneUnit(const std::shared_ptr<CharacterData>& characterData,
                                                StrategyGameKit::TeamType teamType, const BornConfig* bornConfig = nullptr,
                                                const std::shared_ptr<NPCData>& npcData = nullptr);
    // `count` units, `bornGap` seconds apart, each on its own spawn row.
    engine::Sequence GenerateUnits(std::shared_ptr<CharacterData> characterData, StrategyGameKit::TeamType teamType,
                                   std::shared_ptr<NPCData> npcData = nullptr);
    // The opponent script; runs for as long as its owner lets it.
    engine::Sequence CallOpponent();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    float GROUND_Y_MIN = 0.0f;
    float GROUND_Y_MAX = 0.0f;
    float SKY_Y_MIN = 0.0f;
    float SKY_Y_MAX = 0.0f;
    std::array<glm::vec2, 8> groundBornPosition{};
    std::array<glm::vec2, 6> skyBornPosition{};
    std::vector<OpponentUnit> OpponentContainer_Init;
    std::vector<OpponentUnit> OpponentContainer_Loop;
    Team OpponentTeamList;
    Team PlayerTeamList;
    std::int32_t Endless_Round = 0;
    std::int32_t Endlless_MaxLevel = 0;
    std::int32_t EndlessRepeatTimes = 0;
    const Dictionary<CharacterData>* characterDataDictionary = nullptr;
    const Dictionary<NPCData>* npcDataDictionary = nullptr;
    std::int32_t TotalCount = 0;

private:
    void PutAwayUnits();
    void OnCharacterDead(engine::Object* sender, const TarnEventArgs& args);
    void LayOutRows();
    void TakeScript(const std::string& stageId);
    engine::Node* TakeNode(const CharacterData& record, bool hero);
    void Dress(engine::Node* node, StrategyGameKit::Character& unit, const CharacterData& record,
               StrategyGameKit::TeamType teamType, const NPCData* npcData);
    void ShowBloodBar(engine::Node* node, StrategyGameKit::TeamType teamType);
    void Place(engine::Node* node, const CharacterData& record, StrategyGameKit::TeamType teamType,
               const BornConfig* bornConfig);
    // Starts the spawn of one script entry; a content error is logged and that entry
    // alone is skipped, so the script and the battle go on.
    void SpawnEntry(const OpponentUnit& entry, bool endless);
    bool BattleEnded() const;

    BattleAssets assets_;

    static inline CharacterLoader* instance_ = nullptr;
};

}  // namespace TarnGame
