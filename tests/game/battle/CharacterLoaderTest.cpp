// The unit loader on the shipped content: spawn rows, the level guard, the
// opponent scripts of both modes and the endless dead line.
#include "tests/game/battle/BattleFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "game/data/ArcheryGameData.h"
#include "game/framework/TarnGameData.h"
#include "game/battle/DeadLine.h"
#include "game/battle/EnemyFactory.h"

namespace battletest {
namespace {

using TarnGame::BornConfig;
using TarnGame::OpponentUnit;

// Drives the unit loader directly and through the opponent script, then reads the team lists,
// posts, logged errors and file-read counts. OpenWithScript writes its lists into stage 1001
// before opening, since the battle takes its script from there. Endless tests instead change the
// loader's containers once the battle runs and call RestartScript to have them played. Spawned
// units join the end of their team list behind the base, and behind the hero on the player's side,
// so indices and sizes taken before a spawn show what it added.
class CharacterLoaderTest : public BattleTest {
protected:
    // A battle whose stage script is exactly the given lists.
    void OpenWithScript(std::vector<OpponentUnit> init, std::vector<OpponentUnit> loop,
                        TarnGame::GameMode mode = TarnGame::GameMode::MainMission) {
        // A reference to the loaded record, not a copy, so the battle opened below sees the new
        // lists.
        TarnGame::StageData& stage = Data().stageDataConfig.Get("1001");
        stage.opponentunitList_Init = std::move(init);
        stage.opponentunitList_Loop = std::move(loop);
        Open("1001", mode);
    }
    std::vector<std::string> OpponentVariants() const {
        std::vector<std::string> ids;
        // Starts at 1 because the base holds index 0. Empty references and units without variant
        // data are left out, so the result is the wave ids in spawn order.
        for (std::size_t i = 1; i < loader->OpponentTeamList.size(); ++i)
            if (Character* unit = loader->OpponentTeamList[i].Get(); unit && unit->NPCData)
                ids.push_back(unit->NPCData->id);
        return ids;
    }
    // Replaces the running script with one built from the loader's current lists.
    void RestartScript() {
        // The old sequence has to stop first, or its waves would mix with those of the new one.
        flow->StopAllSequences();
        flow->StartSequence(loader->CallOpponent());
        // One frame is enough for the first entry to appear, because a script entry's time is
        // waited after its spawn and not before.
        engine.StepFrames(1);
    }
};

TEST_F(CharacterLoaderTest, SpawnRowsFollowTheGlobalSpacing) {
    OpenWithScript({}, {});
    const auto& g = Data().globalDataConfig;
    EXPECT_FLOAT_EQ(loader->GROUND_Y_MIN, -2.0f);
    // Takes the spacing by position in the list and not by id, so these checks depend on the order
    // of the global table.
    const auto at = [&](std::size_t position) { return g.globalDataList.at(position)->value; };
    // The ground rows start at -2 and three gaps stack on top: gaps of 1, 0.5 and 0.5 would put
    // the last row at 0.
    EXPECT_FLOAT_EQ(loader->GROUND_Y_MAX, -2.0f + at(2) + at(3) + at(4));
    // The sky band starts half of the first ground gap above -2, plus its own offset, and two
    // further gaps give its top.
    EXPECT_FLOAT_EQ(loader->SKY_Y_MIN, -2.0f + 0.5f * at(2) + at(7));
    EXPECT_FLOAT_EQ(loader->SKY_Y_MAX, loader->SKY_Y_MIN + at(5) + at(6));
    // The opponents' rows are at x = 27 and the player's at x = -7, for walkers and fliers alike.
    EXPECT_EQ(loader->groundBornPosition[4], glm::vec2(27.0f, -2.0f));
    EXPECT_EQ(loader->skyBornPosition[2].x, -7.0f);
    EXPECT_EQ(loader->skyBornPosition[3].y, loader->SKY_Y_MIN);
}

TEST_F(CharacterLoaderTest, TheHeroFightsWithHisBowAndClothTheHatAddsNothing) {
    OpenWithScript({}, {});
    Character* hero = flow->Player();
    ASSERT_NE(hero, nullptr);
    const StrategyGameData& data = Data();
    const auto& bow = data.weaponConfig.Get(data.profile.WeaponId());
    const auto& hat = data.equipConfig.Get(data.profile.HatId());
    const auto& cloth = data.equipConfig.Get(data.profile.EquipId());
    ASSERT_GT(hat.defence + hat.hp, 0.0f) << "the starting hat must carry stats for this test to mean anything";
    // Compared exactly: attack comes from the bow alone, defence and health from the cloth alone.
    // Anything the hat added would break the equality.
    EXPECT_EQ(hero->AttackValue(), bow.attack);
    EXPECT_EQ(hero->DefenceValue(), cloth.defence);
    EXPECT_EQ(hero->MaxBlood(), cloth.hp);
    EXPECT_EQ(hero->CharacterData()->defence, cloth.defence) << "the hero's record agrees with his stats";
    EXPECT_EQ(hero->CharacterData()->hp, cloth.hp);
}

TEST_F(CharacterLoaderTest, AFliersShadowLiesOnTheGroundAtItsDepth) {
    OpenWithScript({}, {});
    Character* bats = loader->GenerateOneUnit(Unit("109"), TeamType::Player);
    ASSERT_NE(bats, nullptr);
    ASSERT_NE(bats->shadow.Get(), nullptr);
    // Sampled three times as the flier moves, so a shadow placed once at birth and then left
    // behind would fail.
    for (int step = 0; step < 3; ++step) {
        Seconds(1.0f);
        const float y = bats->GetNode()->Position().y;
        // Where the flier stands within the sky band, from 0 at the bottom to 1 at the top. The
        // shadow lies at the same share of the ground band: halfway up a sky of 1 to 3 gives -1 on
        // a ground of -2 to 0.
        const float depth = (y - loader->SKY_Y_MIN) / (loader->SKY_Y_MAX - loader->SKY_Y_MIN);
        const glm::vec3 shadow = bats->shadow->GetNode()->Position();
        EXPECT_NEAR(shadow.y, loader->GROUND_Y_MIN + depth * (loader->GROUND_Y_MAX - loader->GROUND_Y_MIN), 1e-4f);
        EXPECT_NEAR(shadow.x, bats->GetNode()->Position().x, 1e-4f) << "right below the flier";
        EXPECT_LT(shadow.y, y - 1.0f);
    }
    // A walker's shadow stays at its feet.
    Character* swordsman = loader->GenerateOneUnit(Unit("100"), TeamType::Player);
    Seconds(0.5f);
    // The small lift of 0.02 is part of the rule for walkers, so the shadow isn't exactly at the
    // feet.
    EXPECT_NEAR(swordsman->shadow->GetNode()->Position().y, swordsman->GetNode()->Position().y + 0.02f, 1e-4f);
}

TEST_F(CharacterLoaderTest, GenerateUnitsSpacesTheCountByTheBornGap) {
    OpenWithScript({}, {});
    // Cloned so that the count and gap set here don't leak into the shared record that other
    // spawns use.
    auto squad = Unit("100")->Clone();
    squad->count = 3;
    squad->bornGap = 0.5f;
    loader->StartSequence(loader->GenerateUnits(squad, TeamType::Player));
    std::vector<std::size_t> sizes;
    // Each pass lasts exactly half a second, one frame and then the rest, so the list is sampled
    // just after each unit is due. The fourth pass shows that the squad stops at three.
    for (int step = 0; step < 4; ++step) {
        engine.StepFrames(1);
        sizes.push_back(loader->PlayerTeamList.size());
        Seconds(0.5f - 1.0f / kFps);
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 4, 5, 5})) << "base, hero, then one unit every 0.5 s";
    // Skips the base and the hero, which weren't born from this squad.
    for (std::size_t i = 2; i < loader->PlayerTeamList.size(); ++i) {
        Character* unit = loader->PlayerTeamList[i].Get();
        ASSERT_NE(unit, nullptr);
        const glm::vec3 born = unit->BornPosition;
        EXPECT_FLOAT_EQ(born.x, -7.0f);
        // The row isn't fixed, so the height is only held to the ground band, with a little room
        // for rounding.
        EXPECT_GE(born.y, loader->GROUND_Y_MIN - 1e-4f);
        EXPECT_LE(born.y, loader->GROUND_Y_MAX + 1e-4f);
        EXPECT_EQ(unit->CurrentHorizontalDirection, TarnGame::Direction::Right);
    }
    EXPECT_TRUE(PostsOf(TarnEventType::CHARACTER_BORN).empty()) << "the opponents have only their base";
}

TEST_F(CharacterLoaderTest, BornIsAnnouncedOnlyOnceBothSidesField) {
    OpenWithScript({}, {});
    auto swordsman = Unit("100");
    auto variant = Data().npcConfig.npcDataDictionary.at("10001");
    // The opponents now field a unit besides their base, so from here on only the player's side
    // holds the event back.
    loader->GenerateOneUnit(swordsman, TeamType::Opponent, nullptr, variant);
    EXPECT_TRUE(PostsOf(TarnEventType::CHARACTER_BORN).empty()) << "the player has only base and hero";
    // This unit isn't in its list yet when the sides are counted, so the player still has two
    // entries and nothing is posted.
    loader->GenerateOneUnit(swordsman, TeamType::Player);
    EXPECT_TRUE(PostsOf(TarnEventType::CHARACTER_BORN).empty()) << "counted before the unit joins its team";
    // Now the swordsman before it is counted, both sides field a unit, and this spawn is the first
    // to be announced.
    loader->GenerateOneUnit(swordsman, TeamType::Player);
    EXPECT_EQ(PostsOf(TarnEventType::CHARACTER_BORN).size(), 1u);
    EXPECT_EQ(loader->TotalCount, 1);
    Character* opponent = loader->OpponentTeamList[1].Get();
    EXPECT_FLOAT_EQ(opponent->GetNode()->Position().x, 27.0f);
    EXPECT_EQ(opponent->CurrentHorizontalDirection, TarnGame::Direction::Left);
    EXPECT_EQ(opponent->MpProvide, variant->mpProvide);
}

TEST_F(CharacterLoaderTest, ALevelBeyondTheGrowthListIsRefused) {
    OpenWithScript({}, {});
    auto record = Unit("100");
    // One past the end of the growth list. With five entries, level 6 is refused and level 5 still
    // works.
    record->level = static_cast<std::int32_t>(record->growList.size()) + 1;
    const std::size_t before = loader->PlayerTeamList.size();
    EXPECT_EQ(loader->GenerateOneUnit(record, TeamType::Player), nullptr);
    // A refusal must leave no trace in the team, not even an empty entry.
    EXPECT_EQ(loader->PlayerTeamList.size(), before);
    EXPECT_TRUE(LoggedErrorWith("\"100\"")) << AllErrors();
    record->level = static_cast<std::int32_t>(record->growList.size());
    EXPECT_NE(loader->GenerateOneUnit(record, TeamType::Player), nullptr) << "the last level still spawns";
}

TEST_F(CharacterLoaderTest, AMissingVariantSkipsItsWaveAndTheScriptGoesOn) {
    // The first id has no variant record. Its wave should cost an error and no unit, and the
    // second entry should still get its turn.
    OpenWithScript({{"77777", 0.5f}, {"10001", 0.5f}}, {});
    Seconds(2.0f);
    EXPECT_TRUE(LoggedErrorWith("77777")) << AllErrors();
    EXPECT_EQ(OpponentVariants(), std::vector<std::string>{"10001"});
    EXPECT_FALSE(flow->GameEnd());
}

TEST_F(CharacterLoaderTest, MainMissionPlaysTheInitListOnceThenLoopsTheLoopList) {
    OpenWithScript({{"10001", 1.0f}}, {{"10101", 1.0f}, {"10201", 1.0f}, {"10001", 1.0f}});
    // Entries fall at 0, 1, 2, 3, 4, 5 and 6 s, the first of them from the init list, so 6.5 s
    // catches seven with half a second to spare on either side.
    Seconds(6.5f);
    EXPECT_EQ(OpponentVariants(),
              (std::vector<std::string>{"10001", "10101", "10201", "10001", "10101", "10201", "10001"}));
}

TEST_F(CharacterLoaderTest, AnEmptyLoopListEndsTheScript) {
    OpenWithScript({{"10001", 0.5f}, {"10101", 0.5f}}, {});
    // Far longer than the two half-second entries take, so a script that wrapped round to the init
    // list would show more than two.
    Seconds(10.0f);
    EXPECT_EQ(OpponentVariants(), (std::vector<std::string>{"10001", "10101"}));
}

TEST_F(CharacterLoaderTest, SpawningStopsOnceTheBattleIsDecided) {
    OpenWithScript({}, {{"10001", 1.0f}});
    Seconds(0.5f);
    // The first wave is out and the next is half a second away. Three more would come in the 3 s
    // that follow if the flag were ignored.
    flow->SetGameEnd(true);
    Seconds(3.0f);
    EXPECT_EQ(OpponentVariants().size(), 1u);
}

TEST_F(CharacterLoaderTest, EndlessShiftsScriptedIdsByTheRound) {
    OpenWithScript({}, {}, TarnGame::GameMode::Endless);
    loader->Endless_Round = 2;
    // The long wait after the entry keeps a second wave out of the test, so back() is certain to
    // be this one.
    loader->OpponentContainer_Init = {{"10101", 30.0f}};
    loader->OpponentContainer_Loop = {};
    RestartScript();
    ASSERT_FALSE(OpponentVariants().empty());
    // The round is added to the id as a number: 10101 + 2 = 10103.
    EXPECT_EQ(OpponentVariants().back(), "10103");
    // Three further right than the row, held at the endless field's right edge.
    EXPECT_GT(loader->OpponentTeamList.back()->GetNode()->Position().x, 27.0f);
}

TEST_F(CharacterLoaderTest, EveryEndlessWaveAtAnyRoundSpawnsWithoutReadingAFile) {
    OpenWithScript({}, {}, TarnGame::GameMode::Endless);
    engine.StepFrames(kFps);  // the backgrounds lay their tiles in the first frames
    engine::Resources& resources = engine::Resources::Get();
    // Drops whatever nothing holds before the count is taken. An asset that was merely still in
    // memory would otherwise pass for one the stage keeps.
    resources.UnloadUnused();  // as after every hundred kills
    const std::size_t reads = resources.ReadCount();
    const StrategyGameData& data = Data();
    int spawned = 0;
    for (const auto& [id, stage] : data.stageDataConfig.stageDataDictionary) {
        if (!stage->IsEndless()) continue;
        std::vector<OpponentUnit> entries = stage->opponentunitList_Init;
        // Both lists are joined, so entries from either part of an endless stage are tried.
        entries.insert(entries.end(), stage->opponentunitList_Loop.begin(), stage->opponentunitList_Loop.end());
        for (const OpponentUnit& entry : entries)
            for (int round : {0, loader->Endlless_MaxLevel}) {
                // The lowest and the highest round bracket the shift: at a cap of 9, entry 10001
                // gives variants 10001 and 10010. at() throws if the content lacks one.
                const auto& variant = data.npcConfig.npcDataDictionary.at(std::to_string(std::stoi(entry.opponentId) + round));
                const BornConfig born({20.0f, loader->GROUND_Y_MIN, 0.0f});
                loader->GenerateOneUnit(data.characterDataConfig.characterDataDictionary.at(variant->characterId),
                                        TeamType::Opponent, &born, variant);
                ++spawned;
            }
    }
    engine.StepFrames(1);
    // Without this the read check would pass on content that has no endless stage at all.
    EXPECT_GT(spawned, 0);
    EXPECT_EQ(resources.ReadCount(), reads) << "the stage's load brought every template and skeleton along";
}

TEST_F(CharacterLoaderTest, EveryMissileIsReadWithTheStage) {
    OpenWithScript({}, {});
    engine.StepFrames(kFps);
    engine::Resources& resources = engine::Resources::Get();
    // Released first, so a missile that the stage doesn't hold would have to be read again and
    // raise the count.
    resources.UnloadUnused();
    const std::size_t reads = resources.ReadCount();
    std::vector<std::string> paths;
    for (const auto& [id, projectile] : Data().attackDataConfig.projectileDataDictionary)
        paths.push_back("Prefab/Projectile/" + projectile->resourcePath);
    // The battle fixture has no effect table; the shipped game's comes with the framework.
    if (const auto* effects = TarnGame::TarnGameData::Instance())
        for (const auto& record : effects->particleObjectArray) paths.push_back(record.path);
    // Guards against a nearly empty list, with which the loads below would prove little.
    ASSERT_GT(paths.size(), 5u);
    for (const std::string& path : paths) {
        const auto made = resources.Load<engine::NodeTemplate>(path);
        ASSERT_NE(made, nullptr) << path;
        // Making one copy touches what the template refers to, not just the template, and the copy
        // is removed straight away.
        engine::Node::Destroy(engine::Instantiate(*made));  // its sprites too
    }
    for (const std::string& name : TarnGame::ArcheryGameData::Instance->UISpriteArray.halfWeaponSprites)
        resources.Load<engine::Sprite>(TarnGame::ArcheryGameData::kSpriteAtlas + name);
    EXPECT_EQ(resources.ReadCount(), reads) << "a first shot or burst reads nothing";
}

TEST_F(CharacterLoaderTest, TheBattlesFirstSecondReadsNoFileOnceTheStageHasLoaded) {
    for (const TarnGame::GameMode mode : {TarnGame::GameMode::MainMission, TarnGame::GameMode::Endless}) {
        SCOPED_TRACE(mode == TarnGame::GameMode::Endless ? "endless" : "main mission");
        Data().currentStageId = "1001";
        Data().currentGameMode = mode;
        // Loaded by hand instead of through Open, so that the count can be taken as soon as the
        // hero exists.
        engine.Scenes().LoadScene("FightScene");
        // The stage has loaded once the frame that set the battle up (the hero is made) is over.
        auto ready = [] { return FightSceneManager::Instance() && FightSceneManager::Instance()->Player(); };
        // Runs at least two frames whatever ready() says, since on the second mode it could still
        // be answering for the battle before. Ten frames is the limit, so a failed load ends at
        // the assert and doesn't hang.
        for (int frame = 0; frame < 2 || (frame < 10 && !ready()); ++frame) engine.StepFrames(1);
        ASSERT_TRUE(ready()) << AllErrors();
        const std::size_t reads = engine::Resources::Get().ReadCount();
        // The backgrounds lay their ground and drift, the HUD and the first wave come in.
        Seconds(1.0f);
        EXPECT_EQ(engine::Resources::Get().ReadCount(), reads);
    }
}

TEST_F(CharacterLoaderTest, EndlessPlaysTheLoopTwiceThenStepsUpToTheCap) {
    OpenWithScript({}, {}, TarnGame::GameMode::Endless);
    // Round and unit count are noted, not assumed, because the battle has already run its own
    // opening before the script is replaced.
    const std::int32_t round = loader->Endless_Round;
    const std::size_t already = OpponentVariants().size();
    loader->OpponentContainer_Init = {};
    // One entry of one second makes a pass last exactly a second, so the checks at 1.5 s and 2.5 s
    // fall midway between passes.
    loader->OpponentContainer_Loop = {{"10001", 1.0f}};
    RestartScript();
    Seconds(1.5f);
    EXPECT_EQ(loader->EndlessRepeatTimes, 1);
    EXPECT_EQ(loader->Endless_Round, round);
    Seconds(1.0f);
    // The repeat count reached two at 2 s, so the round has gone up and the new stage has already
    // put out its first entry.
    EXPECT_EQ(loader->Endless_Round, round + 1) << "a new endless stage after two passes";
    const std::vector<std::string> spawned = OpponentVariants();
    ASSERT_GE(spawned.size(), already + 3) << "two passes of the loop, then the new stage's first entry";
    EXPECT_EQ(spawned[already], std::to_string(10001 + round));
    EXPECT_EQ(spawned[already + 1], std::to_string(10001 + round));

    // At the cap, InstallEnemy must still refill the containers but leave the round alone. Going
    // higher would ask for variants beyond the last level.
    loader->Endless_Round = loader->Endlless_MaxLevel;
    loader->InstallEnemy();
    EXPECT_EQ(loader->Endless_Round, loader->Endlless_MaxLevel);
    EXPECT_FALSE(loader->OpponentContainer_Init.empty());
}

TEST_F(CharacterLoaderTest, EnemyFactoryNamesTheNextLevelInTwoDigits) {
    // The level passed in is the current one. It is raised by one, padded to two digits and put
    // behind the unit's id, so 0 gives 01 and 9 gives 10 without a leading zero.
    EXPECT_EQ(TarnGame::EnemyFactory::VariantId("100", 0), "10001");
    EXPECT_EQ(TarnGame::EnemyFactory::VariantId("100", 1), "10002");
    EXPECT_EQ(TarnGame::EnemyFactory::VariantId("105", 9), "10510");
}

TEST_F(CharacterLoaderTest, EndlessDeadLineTurnsADeserterIntoAStrongerOpponent) {
    OpenWithScript({}, {}, TarnGame::GameMode::Endless);
    loader->OpponentContainer_Init = {};
    loader->OpponentContainer_Loop = {};
    // With the scripts silenced, any new opponent can only come from the dead line.
    flow->StopAllSequences();
    const std::size_t already = OpponentVariants().size();
    auto record = Unit("100");
    // Fixes the expected variant: level 1 is raised to 2, so unit 100 comes back as 10002.
    record->level = 1;
    // Placed at the far right of the endless field, where a player's unit is taken as a deserter
    // within the first frames.
    const BornConfig edge(glm::vec3(28.2f, -2.0f, 0.0f));
    Character* deserter = loader->GenerateOneUnit(record, TeamType::Player, &edge);
    ASSERT_NE(deserter, nullptr);
    ASSERT_NE(deserter->GetNode()->GetComponent<TarnGame::DeadLine>(), nullptr);
    EXPECT_EQ(flow->playerBase->GetNode()->GetComponent<TarnGame::DeadLine>() != nullptr, true);
    // Long enough for the unit to die but short of the return delay, so the opponents' count must
    // not have changed yet.
    Seconds(0.3f);
    EXPECT_TRUE(deserter->IsDead);
    EXPECT_EQ(OpponentVariants().size(), already);
    // The delay comes from the content and is waited on top of the 0.3 s, which leaves a margin
    // for the spawn.
    Seconds(Data().GlobalValue("115"));
    ASSERT_EQ(OpponentVariants().size(), already + 1);
    EXPECT_EQ(OpponentVariants().back(), "10002");
    Character* back = loader->OpponentTeamList.back().Get();
    EXPECT_FLOAT_EQ(back->BornPosition.x, 28.5f);
    EXPECT_EQ(back->GetNode()->GetComponent<TarnGame::DeadLine>(), nullptr) << "opponents carry no dead line";
}


TEST_F(CharacterLoaderTest, TheReleaseEveryHundredKillsFindsNothingOnceTheBattleRuns) {
    for (const TarnGame::GameMode mode : {TarnGame::GameMode::MainMission, TarnGame::GameMode::Endless}) {
        SCOPED_TRACE(mode == TarnGame::GameMode::Endless ? "endless" : "main mission");
        OpenWithScript({}, {}, mode);
        const auto& units = Data().characterDataConfig.characterDataDictionary;
        // Fields one unit for each candidate that has a record, so what the line-up needs is in
        // use when the release runs. Ids without a record are skipped.
        for (const std::string& id : Data().fightCandidateConfig.FightCandidateList()) {
            const BornConfig born({0.0f, loader->GROUND_Y_MIN, 0.0f});
            if (auto unit = units.find(id); unit != units.end())
                loader->GenerateOneUnit(unit->second, TeamType::Player, &born, nullptr);
        }
        engine.StepFrames(kFps);
        // Freeing a parsed template allocates: the set-up let go of what it read only to
        // build the field, and every unit and what it is built from is held.
        EXPECT_EQ(engine::Resources::Get().UnloadUnused(), 0u);
    }
}

}  // namespace
}  // namespace battletest
