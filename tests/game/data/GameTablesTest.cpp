/*
 * Runs the game's data tables against small fixture content: how a unit's stats follow its level,
 * how lookups, clones and stage draws behave, and how bad content is refused. Most tests call
 * Boot(), which loads an asset and publishes it as StrategyGameData::Instance, then query the
 * config holders inside it. Tests of faulty or inline content call the load, Read or Init step
 * themselves, because that step is expected to throw. ExpectContentError then checks that the
 * message names the table, record or field at fault.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/ContentError.h"

using namespace TarnGame;
using datatest::DataTest;

namespace {
class GameTablesTest : public DataTest {};

// Expects `run` to throw a ContentError whose text holds every one of `mentions`.
template <class Run>
void ExpectContentError(Run run, std::vector<const char*> mentions) {
    // Catches ContentError alone, so an exception of another type leaves the helper and gtest
    // fails the test with it.
    try {
        run();
        ADD_FAILURE() << "no ContentError";
    } catch (const engine::ContentError& e) {
        for (const char* m : mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
}
}  // namespace

TEST_F(GameTablesTest, LevelRuleReadsOwnStatsAtZeroAndTheGrowthRowAbove) {
    StrategyGameData& data = Boot();
    CharacterData& unit = data.characterDataConfig.Get("100");
    EXPECT_EQ(unit.LevelAttack(), 5);
    EXPECT_EQ(unit.LevelHp(), 50);
    EXPECT_EQ(unit.LevelSkin(), "1");
    // Level 3 reads growList[2], one below the level, because level 0 is served by the unit's own
    // fields. Level numbers count from one, hence skin "s4" for level 3.
    unit.SetLevel(3);
    EXPECT_EQ(unit.LevelAttack(), unit.growList[2].attack);
    EXPECT_EQ(unit.LevelHp(), 400) << "level 3 is level number 4";
    EXPECT_EQ(unit.LevelSkin(), "s4");
    EXPECT_EQ(data.characterDataConfig.Get("999").LevelSkin(), "default");

    // The row the keep uses at level 1 is keyed "998" + "002".
    CharacterGrowData& row = data.characterGrowDataConfig.Get("998002");
    // Level 1 is level number 2, so its row key ends in "002" while the row itself is the first in
    // growList.
    EXPECT_EQ(row.hp, data.characterDataConfig.Get("998").growList[0].hp);

    // By the same rule level 10 would need growList[9], which this unit lacks. The error has to
    // give both the unit's id and the level.
    unit.level = 10;
    ExpectContentError([&] { unit.LevelHp(); }, {"\"100\"", "level 10"});
}

TEST_F(GameTablesTest, CloneIsMarkedAndNeverSaved) {
    StrategyGameData& data = Boot();
    CharacterData& keep = data.characterDataConfig.Get("998");
    // Gives the source a count other than zero, so the clone's zero below shows a reset and not a
    // copied value.
    keep.SetAdsFinished(3);
    const std::string saved = datatest::ReadFile(SaveFile("CharacterData998"));

    std::shared_ptr<CharacterData> clone = keep.Clone();
    EXPECT_EQ(clone->Id, "998(Clone)");
    EXPECT_EQ(clone->name, "Unit 998(Clone)");
    EXPECT_EQ(clone->hp, keep.hp);
    EXPECT_EQ(clone->growList.size(), keep.growList.size());
    EXPECT_EQ(clone->adsNeed, 0);
    EXPECT_EQ(clone->AdsFinished(), 0);
    EXPECT_TRUE(clone->protobufFilePath.empty());

    // Both changes must stay in the clone: the source keeps level 0 and its file keeps its bytes.
    // The prefix with the open bracket matches a file named after the clone's id but not the
    // source's own CharacterData998.
    clone->hp = 777;
    clone->SetLevel(4);
    EXPECT_EQ(keep.level, 0);
    EXPECT_EQ(datatest::ReadFile(SaveFile("CharacterData998")), saved);
    EXPECT_TRUE(datatest::FilesStartingWith(folder_.Path(), "CharacterData998(").empty());
}

TEST_F(GameTablesTest, RandomEndlessStageDrawsOnlyEndlessStages) {
    StrategyGameData& data = Boot();
    // The draw is random, so it is repeated; the fixture's single endless stage makes the answer
    // fixed. The draw also leaves its list position in index, here 2 for the third stage.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(data.stageDataConfig.RandomAEndlessStage(), "9001");
        EXPECT_EQ(data.stageDataConfig.index, 2);
    }

    StageDataConfig mapOnly;
    mapOnly.stageDataList = {data.stageDataConfig.stageDataList[0], data.stageDataConfig.stageDataList[1]};
    mapOnly.Init();
    EXPECT_EQ(mapOnly.RandomAEndlessStage(), std::nullopt);
    EXPECT_TRUE(engine::Log::Contains("no endless stage", engine::LogLevel::Error));
}

TEST_F(GameTablesTest, LookupsOfMissingIdsNameTheTableAndTheId) {
    StrategyGameData& data = Boot();
    ExpectContentError([&] { data.npcConfig.Get("12345"); }, {"npcConfig", "12345"});
    ExpectContentError([&] { data.attackDataConfig.DamageBox("nope"); }, {"damageBoxDataList", "nope"});
    EXPECT_EQ(data.GlobalValue("113"), 5);
}

TEST_F(GameTablesTest, NamedGlobalValuesReadTheirIdOrPosition) {
    StrategyGameData& data = Boot();
    const GlobalDataConfig& g = data.globalDataConfig;
    EXPECT_EQ(g.DefenceCoefficient(), 0.01f) << "position 11";
    EXPECT_EQ(g.FlatDamage(), g.globalDataList[12]->value) << "position 12";
    // Ground row 2 is position 4 and sky row 1 is position 6. The list goes on to position 12 at
    // least, so sky row 2 is refused for its row number and not for a short list.
    EXPECT_EQ(g.GroundRowGap(2), g.globalDataList[4]->value);
    EXPECT_EQ(g.SkyRowGap(1), g.globalDataList[6]->value);
    EXPECT_EQ(g.EndlessSteps(), 5) << "id \"113\"";
    ExpectContentError([&] { g.SkyRowGap(2); }, {"globalDataConfig", "sky row gap 2"});

    // Keeps positions 0 to 10, so position 12 and the record "113" are both absent. Init() still
    // succeeds; the error comes when a value is asked for.
    GlobalDataConfig shortList;
    shortList.globalDataList.assign(g.globalDataList.begin(), g.globalDataList.begin() + 11);
    shortList.Init();
    ExpectContentError([&] { shortList.FlatDamage(); }, {"globalDataConfig", "position 12"});
    ExpectContentError([&] { shortList.EndlessSteps(); }, {"globalDataConfig", "\"113\""});
}

TEST_F(GameTablesTest, DuplicateKeyFailsTheHoldersInit) {
    auto data = LoadAsset("Data/Faulty");
    ExpectContentError([&] { data->characterDataConfig.Init(); }, {"characterDataConfig", "duplicate", "\"100\""});
}

TEST_F(GameTablesTest, AssetWhoseKindIsNotATextIsAContentError) {
    ExpectContentError([] { engine::Resources::Get().Load<TarnScriptableObject>("Data/TypeNotText"); },
                       {"TypeNotText.json", "unknown data asset type"});
}

TEST_F(GameTablesTest, TablesThatFailToBuildAreNeverPublished) {
    StrategyGameData& whole = Boot();
    auto faulty = LoadAsset("Data/Faulty");
    ExpectContentError([&] { faulty->Init(); }, {"duplicate"});
    EXPECT_EQ(StrategyGameData::Instance.get(), &whole) << "the tables published before stay";
    // Drops Instance's hold on the tables, so `whole` may dangle from here on. The second try
    // shows that a failed Init() also leaves an empty Instance empty.
    StrategyGameData::Instance.reset();
    ExpectContentError([&] { faulty->Init(); }, {"duplicate"});
    EXPECT_EQ(StrategyGameData::Instance, nullptr) << "no half-built tables";
}

TEST_F(GameTablesTest, ReadingKeepsDefaultsForMissingFieldsAndNamesWrongTypes) {
    StrategyGameData data;
    data.Read(nlohmann::json::parse(R"({"characterDataConfig": {"characterDataList": [{"Id": "100"}]},
                                       "stageDataConfig": {"stageDataList": [{"id": "1001", "extra": "ignored"}]}})"),
              "inline.json");
    const CharacterData& unit = *data.characterDataConfig.characterDataList[0];
    EXPECT_EQ(unit.attackId_2, "-1");
    EXPECT_EQ(unit.AIBehaviorId, "-1");
    EXPECT_EQ(unit.count, 1);
    EXPECT_EQ(unit.goldNeed, -1);
    EXPECT_EQ(data.stageDataConfig.stageDataList[0]->nextStageId, "-1");

    struct Case {
        const char* json;
        std::vector<const char*> mentions;
    };
    // Each case breaks one value, and the mentions list what the error must say to find it. The
    // two with 1e300 hold valid JSON numbers beyond a float's range of about 3.4e38, so a plain
    // type check would let them through.
    const Case cases[] = {
        {R"({"characterDataConfig": {"characterDataList": [{"Id": "103", "hp": "lots"}]}})",
         {"bad.json", "characterDataConfig.characterDataList", "\"103\"", "'hp'"}},
        {R"({"stageDataConfig": {"stageDataList": [{"id": "1001", "opponentunitList_Init": [{"nextGap": true}]}]}})",
         {"stageDataConfig.stageDataList", "\"1001\"", "opponentunitList_Init[0]", "'nextGap'"}},
        {R"({"npcConfig": {"npcDataList": [{"id": "10001", "mpProvide": 2.5}]}})", {"npcConfig.npcDataList", "'mpProvide'"}},
        {R"({"characterDataConfig": {"characterDataList": [{"Id": "1", "selfType": 9}]}})", {"'selfType'", "9"}},
        {R"({"profile": {"weaponId": 1100}})", {"profile", "'weaponId'"}},
        {R"({"attackDataConfig": {"damageBoxDataList": [{"id": "1", "offset": [1, "a"]}]}})",
         {"damageBoxDataList", "'offset'"}},
        {R"({"characterDataConfig": {"characterDataList": [{"Id": "104", "speed_forward": 1e300}]}})",
         {"\"104\"", "'speed_forward'", "out of range"}},
        {R"({"attackDataConfig": {"damageBoxDataList": [{"id": "2", "offset": [1, -1e300]}]}})",
         {"damageBoxDataList", "'offset'"}},
    };
    for (const Case& c : cases) {
        StrategyGameData bad;
        ExpectContentError([&] { bad.Read(nlohmann::json::parse(c.json), "bad.json"); }, c.mentions);
    }
}
