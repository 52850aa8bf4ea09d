#pragma once
#include <memory>

#include "game/battle/CharacterLoader.h"
#include "game/battle/EnemyFactory.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/HeldAssets.h"

namespace bench {

// One swordsman to three shooters of different reach, so the front meets in melee
// while javelins, arrows and bolts cross over it.
inline constexpr const char* kArmyUnitIds[] = {"100", "101", "106", "112"};

// Each side stands in a band 4 wide, 6 apart: the shooters are in range from the
// first frame and the swordsmen close the gap in about 2.5 s.
inline constexpr float kPlayerFront = 6.0f;
inline constexpr float kOpponentFront = 12.0f;
inline constexpr float kBandDepth = 4.0f;

inline int AliveUnits(const TarnGame::CharacterLoader::Team& team) {
    int alive = 0;
    // Element 0 is the base, which is not part of the fight being measured.
    for (std::size_t i = 1; i < team.size(); ++i)
        if (const TarnGame::StrategyGameKit::Character* unit = team[i].Get(); unit && !unit->IsDead) ++alive;
    return alive;
}

inline int AliveUnits(const TarnGame::CharacterLoader& loader) {
    return AliveUnits(loader.PlayerTeamList) + AliveUnits(loader.OpponentTeamList);
}

// The armies are not the stage's script, so the stage does not hold their templates:
// held here as it holds its own, the release every hundred kills keeps them.
inline void HoldArmies(TarnGame::HeldAssets& held) {
    const auto& units = TarnGame::StrategyGameData::Instance->characterDataConfig.characterDataDictionary;
    for (const char* id : kArmyUnitIds)
        held.Template(TarnGame::CharacterLoader::kUnitTemplateFolder + units.at(id)->resourceFileName);
}

// Where the `i`th of `count` units of a band stands: spread over the band's depth and
// over the rows of its kind (fliers in the sky), so that the crowd does not start as
// one body the physics must first pull apart.
inline glm::vec3 BandPosition(const TarnGame::CharacterLoader& loader, const TarnGame::CharacterData& record, bool player,
                              int i, int count) {
    const bool sky = record.selfType == TarnGame::CharacterType::Sky;
    const float low = sky ? loader.SKY_Y_MIN : loader.GROUND_Y_MIN;
    const float rows = (sky ? loader.SKY_Y_MAX : loader.GROUND_Y_MAX) - low;
    const float depth = kBandDepth * static_cast<float>((i * 7) % count) / static_cast<float>(count);
    const float y = low + rows * static_cast<float>(i % 5) / 4.0f;
    return {player ? kPlayerFront - depth : kOpponentFront + depth, y, 0.0f};
}

// Spawns one unit of `record` for `team` through the loader; an opponent wears the
// variant of the record's level, so both sides field the same level.
inline TarnGame::StrategyGameKit::Character* SpawnInBand(TarnGame::CharacterLoader& loader,
                                                        const std::shared_ptr<TarnGame::CharacterData>& record,
                                                        TarnGame::StrategyGameKit::TeamType team, int i, int count) {
    using namespace TarnGame;
    const bool player = team == StrategyGameKit::TeamType::Player;
    const BornConfig born(BandPosition(loader, *record, player, i, count));
    std::shared_ptr<NPCData> variant;
    if (!player)
        variant = StrategyGameData::Instance->npcConfig.npcDataDictionary.at(
            EnemyFactory::VariantId(record->Id, record->level));
    return loader.GenerateOneUnit(record, team, &born, variant);
}

// Spawns `count` units for `team` through the loader, the four kinds in turn.
inline void Deploy(TarnGame::CharacterLoader& loader, TarnGame::StrategyGameKit::TeamType team, int count) {
    const TarnGame::StrategyGameData& data = *TarnGame::StrategyGameData::Instance;
    for (int i = 0; i < count; ++i)
        SpawnInBand(loader, data.characterDataConfig.characterDataDictionary.at(kArmyUnitIds[i % 4]), team, i, count);
}

}  // namespace bench
