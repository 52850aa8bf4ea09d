/*
 * Checks the validators that look over loaded tables and return a list of faults, each naming a
 * table, a record and a field. Most tests load an asset without Init(), edit its records in memory
 * where the fixture lacks a fault, and search the returned list with Has; Listing prints the list
 * when an expectation fails. The shipped content goes the other way: it is booted as at start-up
 * and has to come out with no fault and no logged error.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "game/data/TableValidator.h"

using namespace TarnGame;
using datatest::DataTest;

namespace {
class TableValidationTest : public DataTest {};

bool Has(const std::vector<ContentFault>& faults, const std::string& table, const std::string& record,
         const std::string& field) {
    return std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
        return f.table == table && f.record == record && f.field == field;
    });
}

std::string Listing(const std::vector<ContentFault>& faults) {
    std::string text;
    for (const ContentFault& f : faults) text += f.Text() + "\n";
    return text;
}
}  // namespace

// The asset must not be initialised first, because its duplicate "100" would make Init() throw;
// the validator instead collects that fault with the rest.
TEST_F(TableValidationTest, ReportsEveryFaultWithTableRecordAndField) {
    const std::vector<ContentFault> faults = ValidateTables(*LoadAsset("Data/Faulty"));
    struct Expected {
        const char* table;
        const char* record;
        const char* field;
    };
    const Expected expected[] = {
        {"characterDataConfig.characterDataList", "100", ""},                  // duplicate key
        {"characterDataConfig.characterDataList", "999", "attackId_1"},        // unknown attack
        {"stageDataConfig.stageDataList", "1002", "opponentunitList_Init[0].opponentId"},
        {"stageDataConfig.stageDataList", "1002", "stageNum"},                 // off its map button
        {"attackDataConfig.buffDataList", "116111", "id"},                    // required record
        {"attackDataConfig.projectileDataList", "500011", "restSprite"},      // no sprite index
        {"globalDataConfig.globalDataList", "113", "id"},                     // required value
        {"globalDataConfig.globalDataList", "", ""},                          // position 12 missing
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(Has(faults, e.table, e.record, e.field)) << e.table << " " << e.record << " " << e.field << "\n"
                                                             << Listing(faults);
    // The eight listed faults and the two for "114" and "115" make ten. The exact total also
    // catches reports that the list does not expect.
    EXPECT_EQ(faults.size(), std::size(expected) + 2) << "also \"114\" and \"115\"\n" << Listing(faults);

    ReportContentFaults("Small.json", faults);
    EXPECT_TRUE(engine::Log::Contains("content fault: Small.json: stageDataConfig.stageDataList 1002, field stageNum",
                                      engine::LogLevel::Error));
}

TEST_F(TableValidationTest, NumberedVariantsAndChainsAreChecked) {
    auto data = LoadAsset("Data/Small");
    // The untouched fixture has to be free of faults, or those found later could not be put down
    // to the edits.
    ASSERT_TRUE(ValidateTables(*data).empty()) << Listing(ValidateTables(*data));

    // An endless entry needs a variant for every difficulty step ("113" is 5: +0..+4).
    data->stageDataConfig.stageDataList[2]->opponentunitList_Loop[0].opponentId = "10007";
    // Map stages unlock the next one in the list.
    data->stageDataConfig.stageDataList[0]->nextStageId = "9001";
    // A unit returning across the dead line at level 9 needs the variant of level number 10.
    std::erase_if(data->npcConfig.npcDataList, [](const auto& n) { return n->id == "10010"; });
    data->weaponConfig.weaponDataList[0]->nextLevelId = "1199";
    // A damage box naming no team would hit nothing; an unknown bit alone names none.
    data->attackDataConfig.damageBoxDataList[0]->attackTeamType = 8;

    const std::vector<ContentFault> faults = ValidateTables(*data);
    // Opponent "10007" with steps +0 to +4 needs "10007" to "10011", and "10010" was erased above.
    // The same gap gives the fault on unit "100", so one edit can raise several faults and this
    // test looks for each without counting.
    EXPECT_TRUE(Has(faults, "stageDataConfig.stageDataList", "9001", "opponentunitList_Loop[0].opponentId"))
        << Listing(faults);
    EXPECT_TRUE(Has(faults, "stageDataConfig.stageDataList", "1001", "nextStageId")) << Listing(faults);
    EXPECT_TRUE(Has(faults, "characterDataConfig.characterDataList", "100", "Id")) << Listing(faults);
    EXPECT_TRUE(Has(faults, "weaponConfig.weaponDataList", "1100", "nextLevelId")) << Listing(faults);
    EXPECT_TRUE(Has(faults, "attackDataConfig.damageBoxDataList", "10011", "attackTeamType")) << Listing(faults);
}

// Points the fixture at the game's own assets. SetUp() calls Start(), which calls AssetsDir(); by
// then the object is fully built, so the override takes effect.
class ShippedContentTest : public DataTest {
protected:
    std::filesystem::path AssetsDir() const override { return BOWSTAND_ASSETS; }
};

TEST_F(ShippedContentTest, LoadsAndValidatesWithoutFaults) {
    StrategyGameData& data = Boot("Data/StrategyGameData");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << Listing(ValidateTables(data));
    // The sprite table is checked against the game tables, so they are booted first.
    auto sprites = LoadAsset<ArcheryGameData>("Data/ArcheryGameData");
    sprites->Init();
    EXPECT_TRUE(ValidateSpriteTable(*sprites, data).empty()) << Listing(ValidateSpriteTable(*sprites, data));

    const auto& units = data.characterDataConfig.characterDataList;
    // ASSERT rather than EXPECT, since units[19] would read past the end of a shorter list.
    ASSERT_EQ(units.size(), 20u);
    EXPECT_EQ(units[0]->Id, "100");
    EXPECT_EQ(units[17]->Id, "117");
    EXPECT_EQ(units[18]->Id, "998");
    EXPECT_EQ(units[19]->Id, "999");
    EXPECT_EQ(data.stageDataConfig.count, 40);
    EXPECT_EQ(data.stageDataConfig.stageDataList[34]->id, "1035");
    EXPECT_EQ(data.stageDataConfig.stageDataList[35]->chapter, -1);
    EXPECT_EQ(data.weaponConfig.Get(data.profile.WeaponId()).id, "1100");
    EXPECT_EQ(data.fightCandidateConfig.FightCandidateList(), std::vector<std::string>{"100"});
}

TEST_F(TableValidationTest, LineUpsAndStagePaysABattleCannotUseAreNamed) {
    auto data = LoadAsset("Data/Small");
    struct Case {
        std::vector<std::string> lineUp;
        const char* record;
        const char* says;
    };
    const std::vector<std::string> nine(9, "100");
    // A null record marks a line-up with no fault. Nine entries are too many even though the id is
    // valid, and "entry 1" is the second entry, counted from zero.
    const Case cases[] = {{{"100"}, nullptr, ""},
                          {{}, "", "empty"},
                          {nine, "", "holds 9"},
                          {{"100", "nobody"}, "entry 1", "\"nobody\""}};
    for (const Case& c : cases) {
        data->fightCandidateConfig.fightCandidateList = c.lineUp;
        const std::vector<ContentFault> faults = ValidateLineUp(*data);
        if (!c.record) {
            EXPECT_TRUE(faults.empty()) << Listing(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << Listing(faults);
        EXPECT_EQ(faults[0].record, c.record);
        EXPECT_NE(faults[0].Text().find(c.says), std::string::npos) << faults[0].Text();
    }

    // Puts back a valid line-up, as the last case left "nobody" in it; the two faults counted at
    // the end then belong to the stages alone.
    data->fightCandidateConfig.fightCandidateList = {"100"};
    StageData& first = *data->stageDataConfig.stageDataList[0];
    // Two ways to fault a stage's pay: stage "1001" has its award switched off, and stage "1002"
    // gets a negative one.
    first.hasGoldAward = false;
    data->stageDataConfig.stageDataList[1]->goldAward = -5;
    const std::vector<ContentFault> faults = ValidateTables(*data);
    EXPECT_TRUE(Has(faults, "stageDataConfig.stageDataList", "1001", "goldAward")) << Listing(faults);
    EXPECT_TRUE(Has(faults, "stageDataConfig.stageDataList", "1002", "goldAward")) << Listing(faults);
    EXPECT_EQ(faults.size(), 2u) << "an endless stage pays nothing and needs no pay\n" << Listing(faults);
}
