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

// Spawns `count` units for `team` through the loader, the four kinds in turn, spread
// over depth and rows so that the crowd does not start as one body the physics must
// first pull apart.
inline void Deploy(TarnGame::CharacterLoader& loader, TarnGame::StrategyGameKit::TeamType team, int count) {
    using namespace TarnGame;
    using StrategyGameKit::TeamType;
    const StrategyGameData& data = *StrategyGameData::Instance;
    const bool player = team == TeamType::Player;
    const float rows = loader.GROUND_Y_MAX - loader.GROUND_Y_MIN;
    for (int i = 0; i < count; ++i) {
        const auto& record = data.characterDataConfig.characterDataDictionary.at(kArmyUnitIds[i % 4]);
        const float depth = kBandDepth * static_cast<float>((i * 7) % count) / static_cast<float>(count);
        const float y = loader.GROUND_Y_MIN + rows * static_cast<float>(i % 5) / 4.0f;
        const BornConfig born({player ? kPlayerFront - depth : kOpponentFront + depth, y, 0.0f});
        std::shared_ptr<NPCData> variant;
        if (!player) variant = data.npcConfig.npcDataDictionary.at(EnemyFactory::VariantId(record->Id, record->level));
        loader.GenerateOneUnit(record, team, &born, variant);
    }
}

}  // namespace bench
