/*
 * Follows a character from Initialize to its return to the pool: where its stats come from, which
 * layers and flags set-up leaves behind, and how recycling ends its use. Stats are read from the
 * shared archetype record, so the tests that edit a level do so before spawning and put it back to
 * 0 afterwards.
 */
#include "CombatFixture.h"
#include "engine/core/ContentError.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/AttackMovement.h"
#include "game/framework/ResourceManager.h"

namespace combattest {
namespace {

using CharacterTest = CombatTest;

TEST_F(CharacterTest, StatsFollowTheLevelRuleTheVariantAndTheBaseRecord) {
    Character* rookie = Spawn("200", TeamType::Player, {0, -2, 0});
    EXPECT_EQ(rookie->AttackValue(), 10);
    EXPECT_EQ(rookie->MaxBlood(), 100);
    EXPECT_EQ(rookie->Blood(), 100);

    // Set on the shared record before Spawn, which initialises the unit from it. The rookie's
    // values at level 0 are 10 and 100; level 2 takes the second growth entry, as the list is
    // indexed by level - 1.
    Record("200")->level = 2;
    Character* veteran = Spawn("200", TeamType::Player, {0, -2, 0});
    EXPECT_EQ(veteran->AttackValue(), 30) << "level 2 reads growList[1]";
    EXPECT_EQ(veteran->DefenceValue(), 3);
    EXPECT_EQ(veteran->MaxBlood(), 300);
    Record("200")->level = 0;

    auto variant = StrategyGameData::Instance->npcConfig.npcDataDictionary.at("20001");
    // With a variant, attack, defence and blood come from it and not from the archetype, along
    // with the AI id, the mana it provides and its drop pack.
    Character* foe = Spawn("200", TeamType::Opponent, {10, -2, 0}, variant);
    EXPECT_EQ(foe->AttackValue(), 7);
    EXPECT_EQ(foe->DefenceValue(), 3);
    EXPECT_EQ(foe->MaxBlood(), 70);
    EXPECT_EQ(foe->AIID, "7");
    EXPECT_EQ(foe->MpProvide, 5);
    EXPECT_EQ(foe->DropPackId, "1");
    EXPECT_FLOAT_EQ(foe->DropPackChance, 0.25f);

    // The enemy base keeps its record's own hit points whatever its level.
    auto statue = Record("998")->Clone();
    statue->selfType = TarnGame::CharacterType::Base;
    statue->hp = 300;
    statue->level = 1;
    enemyBase->Initialize(TeamType::Opponent, statue, CharacterState::IDLE_FIGHT);
    EXPECT_EQ(enemyBase->MaxBlood(), 300);
    EXPECT_EQ(enemyBase->DefenceValue(), 5) << "the other stats follow the level";
}

TEST_F(CharacterTest, LevelBeyondTheGrowthListIsRefused) {
    Record("200")->level = 5;
    // Growth entries are not clamped to the last one: a level past the end of the list throws, so
    // bad content shows up at initialisation.
    EXPECT_THROW(Spawn("200", TeamType::Player, {0, -2, 0}), engine::ContentError);
    Record("200")->level = 0;
}

TEST_F(CharacterTest, SetUpPutsTheTreeOnItsTeamLayerAndBlinksColliders) {
    Character* foe = Spawn("201", TeamType::Opponent, {10, -2, 0});
    EXPECT_EQ(foe->GetNode()->Find("Model/Head")->Layer(), engine::LayerMask::NameToLayer("Opponent"));
    // The unit sits on its own team's layer, while this mask names the other side.
    EXPECT_EQ(foe->sideLayerMask, engine::LayerMask::GetMask({"Player"}));
    EXPECT_EQ(foe->CurrentHorizontalDirection, TarnGame::Direction::Left);
    EXPECT_TRUE(foe->JustBorn);

    auto* head = foe->GetNode()->Find("Model/Head")->GetComponent<engine::Collider2D>();
    // At 45 frames a second, 0.05 s is 2.25 frames and 0.1 s is 4.5, so frames 3 and 5 are the
    // first to show each change. JustBorn ends together with the blink.
    engine.StepFrames(3);  // 0.067 s
    EXPECT_FALSE(head->Enabled()) << "off after 0.05 s";
    EXPECT_TRUE(foe->JustBorn);
    engine.StepFrames(2);  // 0.111 s
    EXPECT_TRUE(head->Enabled()) << "on again after 0.1 s";
    EXPECT_FALSE(foe->JustBorn);
}

TEST_F(CharacterTest, RecycledUnitGoesBackToItsPoolAtItsNextStepOnce) {
    auto& pools = TarnGame::ResourceManager::Instance();
    // Taken from the pool here because Spawn instantiates its units directly, and there would be
    // no pool count to watch.
    engine::Node* node = pools.GetObjectFromPool("Prefab/Character/Unit", true, 3,
                                                 TarnGame::PoolObjectTypeOf<Character>());
    ASSERT_NE(node, nullptr);
    auto* unit = node->GetComponent<Character>();
    unit->Initialize(TeamType::Player, Record("201"), CharacterState::IDLE_FIGHT);
    TarnGame::Pool* pool = pools.FindPool("Prefab/Character/Unit");
    // Counted after the unit was taken out, so its return must raise the number by exactly one.
    const int idle = pool->IdleCount();
    engine.StepFrames(1);
    unit->SetState(CharacterState::Recycle);
    EXPECT_TRUE(node->ActiveSelf());
    engine.StepFrames(1);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(pool->IdleCount(), idle + 1);
    // Further frames must not hand the node back again; a second return would raise the idle count
    // to two more than before.
    engine.StepFrames(2);
    EXPECT_EQ(pool->IdleCount(), idle + 1);
    EXPECT_EQ(pool->ObjectsInUse(), 0);
}

}  // namespace
}  // namespace combattest
