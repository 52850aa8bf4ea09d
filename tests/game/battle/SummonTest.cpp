// Summons paid for with energy, the autopilot that presses them, and the combat
// rules the battle hosts (skeleton summons, endless kills).
#include "tests/game/battle/BattleFixture.h"

#include "game/battle/BattleAutopilot.h"
#include "game/battle/SummonPress.h"
#include "game/combat/BuffKinds.h"

namespace battletest {
namespace {

using TarnGame::BattleAutopilot;

// Stands in for a summon button: a component that owns the squads it sends.
struct SummonButton : engine::ComponentT<SummonButton> {};

// Presses summons in a quiet battle and checks what they cost, who arrives and when they stop. A
// press goes through PressSummon with an owner, which pays from the flow's energy and lets the
// squad march out over time on that owner; the tests therefore step the clock before they count
// units. The autopilot makes its own presses, while the skeleton summon goes through the buff's
// hook. Results are read from the loader's team lists, the flow's energy and the recorded posts.
class SummonTest : public BattleTest {
protected:
    // The base and the hero must already be in the list: the size is unsigned, so with fewer than
    // two entries the subtraction would wrap to a huge number.
    std::size_t PlayerUnits() const { return loader->PlayerTeamList.size() - 2; }  // past base and hero
};

TEST_F(SummonTest, APressChargesTheTruncatedCostWhenTheExactCostIsCovered) {
    struct Case {
        float cost;
        std::int32_t energy;
        bool sent;
        std::int32_t left;
    };
    // At a cost of 7.5, 10 energy pays 7 and leaves 3. At 10.5 the truncated cost would fit, but
    // the exact one does not, so nothing is paid. A free unit goes out even at zero energy.
    const Case cases[] = {{10.0f, 10, true, 0}, {7.5f, 10, true, 3}, {10.5f, 10, false, 10}, {0.0f, 0, true, 0}};
    OpenQuiet();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cost " << c.cost << ", energy " << c.energy);
        // The cost is changed on a clone, so the loaded record keeps its own price.
        auto unit = Unit("100")->Clone();
        unit->mpConsume = c.cost;
        flow->SetCurrentMp(c.energy);
        // All cases share one battle and earlier units may still stand, so each case counts from
        // its own start.
        const std::size_t before = PlayerUnits();
        const std::size_t told = PostsOf(TarnEventType::CHANGE_ENERGY).size();

        EXPECT_EQ(TarnGame::PressSummon(*flow, unit), c.sent);
        Seconds(0.1f);
        EXPECT_EQ(flow->CurrentMp(), c.left);
        EXPECT_EQ(PlayerUnits() - before, c.sent ? 1u : 0u);
        EXPECT_EQ(PostsOf(TarnEventType::CHANGE_ENERGY).size() - told, c.sent ? 1u : 0u);
    }
}

TEST_F(SummonTest, ASquadMarchesOutOnItsOwnerAndStopsWithIt) {
    OpenQuiet();
    auto squad = Unit("100")->Clone();
    squad->count = 3;
    squad->bornGap = 0.5f;
    // No energy is set in this test, so the amount the battle opens with has to cover this price.
    squad->mpConsume = 1.0f;
    engine::Node* button = engine::Node::Create("Button");
    auto* owner = button->AddComponent<SummonButton>();
    ASSERT_TRUE(TarnGame::PressSummon(*owner, squad));
    // With a gap of 0.5 s the units are due at about 0, 0.5 and 1 s, so two are out by now and the
    // third is still to come.
    Seconds(0.6f);
    EXPECT_EQ(PlayerUnits(), 2u);
    engine::Node::Destroy(button);
    Seconds(2.0f);
    EXPECT_EQ(PlayerUnits(), 2u) << "the squad's sequence died with its button";
}

TEST_F(SummonTest, TheAutopilotSendsTheLineUpInTurnUntilTheBattleIsDecided) {
    // The line-up has to be in place before the battle opens and the pilot is added.
    Data().fightCandidateConfig.fightCandidateList = {"100", "101"};
    OpenQuiet();
    auto* pilot = flow->GetNode()->AddComponent<BattleAutopilot>();
    flow->SetCurrentMp(1000);
    Seconds(1.1f);
    ASSERT_EQ(pilot->Summoned(), 2u);
    ASSERT_EQ(PlayerUnits(), 2u);
    // Indexes 0 and 1 hold the base and the hero, so the summons follow in the order they were
    // sent.
    EXPECT_EQ(loader->PlayerTeamList[2]->CharacterData()->Id, "100");
    EXPECT_EQ(loader->PlayerTeamList[3]->CharacterData()->Id, "101");

    // Short of the next unit's cost it waits; it does not skip ahead.
    flow->SetCurrentMp(static_cast<std::int32_t>(Unit("100")->mpConsume) - 1);
    Seconds(1.0f);
    EXPECT_EQ(pilot->Summoned(), 2u);

    // With energy to spare again, only the end of the battle can hold the pilot back.
    flow->SetCurrentMp(1000);
    flow->SetGameEnd(true);
    Seconds(2.0f);
    EXPECT_EQ(pilot->Summoned(), 2u) << "nothing is sent once the battle is decided";
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(SummonTest, SkeletonSummonsLandOnTheFieldThroughTheLoader) {
    OpenQuiet();
    // The buff reaches the battle through this hook, which has to be set before it can be called.
    ASSERT_TRUE(Buff_CallSkeleton::summon);
    const auto skeleton = Unit(Buff_CallSkeleton::kSkeletonId);
    const auto variant = Data().npcConfig.npcDataDictionary.at("99901");
    Buff_CallSkeleton::summon(skeleton, variant, TeamType::Opponent, {5.0f, -1.5f, 0.0f});
    // The opposing side had one entry before the call, so the skeleton is the second, at index 1.
    ASSERT_EQ(loader->OpponentTeamList.size(), 2u);
    Character* summoned = loader->OpponentTeamList[1].Get();
    EXPECT_EQ(summoned->NPCData->id, "99901");
    EXPECT_FLOAT_EQ(summoned->GetNode()->Position().x, 5.0f) << "where the buff put it, not on a spawn row";
}

TEST_F(SummonTest, EndlessCountsOpponentKillsOnly) {
    OpenQuiet(TarnGame::GameMode::Endless);
    const auto variant = Data().npcConfig.npcDataDictionary.at("10001");
    Character* opponent = loader->GenerateOneUnit(Unit("100"), TeamType::Opponent, nullptr, variant);
    Character* ally = loader->GenerateOneUnit(Unit("100"), TeamType::Player);
    ASSERT_NE(opponent, nullptr);
    ASSERT_NE(ally, nullptr);
    Seconds(0.2f);
    opponent->SwitchToDeathMovement(DamageInfo(), false);
    ally->SwitchToDeathMovement(DamageInfo(), false);
    // No frame runs between the deaths and this line, so the kill has to be counted within the
    // call that starts the death.
    EXPECT_EQ(flow->EndlessTotalFuck(), 1);
}

}  // namespace
}  // namespace battletest
