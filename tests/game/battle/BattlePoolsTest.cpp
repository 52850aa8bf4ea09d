// What a stage makes as it loads so that its battle frames allocate nothing: the
// pool of every unit and missile it can spawn.
#include "tests/game/battle/BattleFixture.h"

#include "game/combat/Projectile.h"
#include "game/framework/ResourceManager.h"
#include "tests/support/AllocationCount.h"

namespace battletest {
namespace {

using testsupport::AllocationCount;
using TarnGame::ResourceManager;

constexpr const char* kMissileFolder = "Prefab/Projectile/";

std::string UnitPoolOf(const TarnGame::CharacterData& record) {
    return CharacterLoader::kUnitTemplateFolder + record.resourceFileName;
}

// The kinds a stage's script and the line-up can put on the field.
std::vector<std::string> KindsOf(const StrategyGameData& data, const std::string& stageId) {
    std::vector<std::string> pools;
    const auto& units = data.characterDataConfig.characterDataDictionary;
    for (const std::string& id : data.fightCandidateConfig.FightCandidateList())
        if (auto unit = units.find(id); unit != units.end()) pools.push_back(UnitPoolOf(*unit->second));
    const TarnGame::StageData& stage = data.stageDataConfig.Get(stageId);
    for (const auto* list : {&stage.opponentunitList_Init, &stage.opponentunitList_Loop})
        for (const TarnGame::OpponentUnit& entry : *list)
            if (auto variant = data.npcConfig.npcDataDictionary.find(entry.opponentId);
                variant != data.npcConfig.npcDataDictionary.end())
                pools.push_back(UnitPoolOf(*units.at(variant->second->characterId)));
    return pools;
}

// The allocations made by taking one object from the pool, idle, and giving it back.
std::size_t AllocationsOfATake(const std::string& pool, TarnGame::PoolObjectType type) {
    ResourceManager& pools = ResourceManager::Instance();
    const std::size_t before = AllocationCount::Now();
    engine::Node* node = pools.GetObjectFromPool(pool, false, 1, type);
    const std::size_t made = AllocationCount::Now() - before;
    pools.ReturnObjectToPool(node);
    return made;
}

class BattlePoolsTest : public BattleTest {};

TEST_F(BattlePoolsTest, TheFirstUnitOfEachKindAndTheFirstShotOfEachMissileFindTheirPoolsMade) {
    if (!AllocationCount::Available()) GTEST_SKIP() << "counting allocations needs the sanitizer's hooks";
    Open("1001");
    const auto& missiles = Data().attackDataConfig.projectileDataDictionary;
    ASSERT_FALSE(missiles.empty());
    for (const std::string& pool : KindsOf(Data(), "1001")) {
        SCOPED_TRACE(pool);
        ASSERT_NE(ResourceManager::Instance().FindPool(pool), nullptr);
        EXPECT_EQ(AllocationsOfATake(pool, TarnGame::PoolObjectTypeOf<Character>()), 0u);
    }
    for (const auto& [id, missile] : missiles) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AllocationsOfATake(kMissileFolder + missile->resourcePath, TarnGame::PoolObjectTypeOf<Projectile>()),
                  0u);
    }
}

}  // namespace
}  // namespace battletest
