/*
 * Checks what reaches the data folder and what a later launch makes of it, for the profile, the
 * units and the line-up. A test usually boots the game, changes state through the setters, then
 * parses the file on disk or calls Restart() and Boot() to read it back. A setter saves at once
 * unless a Change or a SaveBatch is open. Tests of damaged, unreadable or outdated saves put the
 * bytes or the fault in place before Boot(), because that is when the saves are read.
 */
#include <gtest/gtest.h>

#include "CharacterDataProtobuf.pb.h"
#include "DataTestSupport.h"
#include "ProfileDataProtobuf.pb.h"
#include "engine/core/ContentError.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "game/data/SaveBatch.h"

#include <cerrno>

using namespace TarnGame;
using datatest::DataTest;

namespace {
class SaveFileTest : public DataTest {
protected:
    // Reads from disk, not from the live profile, so callers see what a new launch would find. A
    // missing file reads as an empty string, which parses as a message of defaults, so a
    // successful parse alone does not prove that the file exists.
    ProfileDataProtobuf SavedProfile() {
        ProfileDataProtobuf message;
        EXPECT_TRUE(message.ParseFromString(datatest::ReadFile(SaveFile("StrategyGameProfile0"))));
        return message;
    }
    CharacterDataProtobuf SavedUnit(const std::string& id) {
        CharacterDataProtobuf message;
        EXPECT_TRUE(message.ParseFromString(datatest::ReadFile(SaveFile("CharacterData" + id))));
        return message;
    }
};
}  // namespace

TEST_F(SaveFileTest, FirstLaunchWritesTheAuthoredStateAndTheNextReadsItBack) {
    StrategyGameData& data = Boot();
    const ProfileDataProtobuf profile = SavedProfile();
    EXPECT_EQ(profile.gold(), 100);
    EXPECT_EQ(profile.diamond(), 5);
    EXPECT_EQ(profile.mainmissionprogress(), "1001");
    EXPECT_EQ(profile.weaponid(), "1100");
    for (const auto& unit : data.characterDataConfig.characterDataList) {
        const CharacterDataProtobuf saved = SavedUnit(unit->Id);
        EXPECT_EQ(saved.id(), unit->Id);
        EXPECT_EQ(saved.level(), 0);
        EXPECT_TRUE(saved.unlock());
    }
    EXPECT_EQ(data.profile.protobufFilePath, (folder_.Path() / "StrategyGameProfile0").string());

    data.profile.SetGold(640);
    data.profile.SetWeaponId("1101");
    data.characterDataConfig.Get("100").SetLevel(3);
    data.characterDataConfig.Get("999").SetUnlock(false);
    // Restart() resets Instance and the engine, so `data` must not be used after it; the tables
    // are fetched again through Boot().
    Restart();
    StrategyGameData& again = Boot();
    EXPECT_EQ(again.profile.Gold(), 640);
    EXPECT_EQ(again.profile.WeaponId(), "1101");
    EXPECT_EQ(again.characterDataConfig.Get("100").Level(), 3);
    EXPECT_FALSE(again.characterDataConfig.Get("999").Unlock());
    EXPECT_TRUE(again.characterDataConfig.Get("998").Unlock());
}

TEST_F(SaveFileTest, AssignmentsCallBackWithTheChangeAfterStoringIt) {
    StrategyGameData& data = Boot();
    StrategyGameProfile& profile = data.profile;
    std::vector<std::int32_t> goldChanges, diamondChanges;
    profile.goldRefreshEvent.Add([&](std::int32_t change) { goldChanges.push_back(change); });
    profile.diamondRefreshEvent.Add([&](std::int32_t change) { diamondChanges.push_back(change); });
    int adsSeen = -1;
    // The callback parses the file itself, so adsSeen becomes 2 only if the save came first;
    // otherwise it would hold the old count.
    profile.AdsFinishedEvent.Add([&] { adsSeen = SavedProfile().adscount(); });

    profile.SetGold(70);
    // Listeners get the difference, not the new value: 70 - 100 is -30, and for the diamonds below
    // 12 - 5 is 7.
    EXPECT_EQ(goldChanges, std::vector<std::int32_t>{-30});
    EXPECT_EQ(SavedProfile().gold(), 70);
    profile.SetDiamond(12);
    EXPECT_EQ(diamondChanges, std::vector<std::int32_t>{7});
    profile.SetAdsCount(2);
    EXPECT_EQ(adsSeen, 2) << "the file is written before the advert callback runs";
    profile.SetMainMissionProgress("1002");
    profile.SetHatId("1200");
    profile.SetEquipId("1300");
    EXPECT_EQ(SavedProfile().mainmissionprogress(), "1002");
}

TEST_F(SaveFileTest, AChangeIsSavedByOneWriteThenHeardAndOneThatThrowsIsTakenBack) {
    StrategyGameData& data = Boot();
    StrategyGameProfile& profile = data.profile;
    std::vector<std::int32_t> goldChanges;
    std::string weaponSavedWhenHeard;
    profile.goldRefreshEvent.Add([&](std::int32_t change) {
        goldChanges.push_back(change);
        weaponSavedWhenHeard = SavedProfile().weaponid();
    });
    // Inside Change the setters alter the live profile but hold back the save and the events. Once
    // the callback returns, both fields are stored, and then the listener gets 70 - 100 = -30.
    profile.Change([&] {
        profile.SetGold(profile.Gold() - 30);
        EXPECT_EQ(SavedProfile().gold(), 100) << "nothing is written inside the change";
        EXPECT_TRUE(goldChanges.empty());
        profile.SetWeaponId("1101");
    });
    EXPECT_EQ(SavedProfile().gold(), 70);
    EXPECT_EQ(goldChanges, std::vector<std::int32_t>{-30});
    EXPECT_EQ(weaponSavedWhenHeard, "1101") << "the listeners hear of the gold once the bow is saved with it";

    // Both assignments are undone when the callback throws: gold returns from 0 to 70 and the bow
    // from "1102" to "1101", with nothing saved and no event. The exception still reaches the
    // caller.
    EXPECT_THROW(profile.Change([&] {
        profile.SetGold(0);
        profile.SetWeaponId("1102");
        throw engine::ContentError("weaponConfig: no record");
    }),
                 engine::ContentError);
    EXPECT_EQ(profile.Gold(), 70);
    EXPECT_EQ(profile.WeaponId(), "1101");
    EXPECT_EQ(SavedProfile().gold(), 70);
    EXPECT_EQ(goldChanges.size(), 1u);
    profile.SetGold(5);
    EXPECT_EQ(SavedProfile().gold(), 5) << "after a change an assignment saves at once again";
}

TEST_F(SaveFileTest, OnlyTheChangedUnitsFileIsRewritten) {
    StrategyGameData& data = Boot();
    const std::string keep = datatest::ReadFile(SaveFile("CharacterData998"));
    data.characterDataConfig.Get("100").SetLevel(3);
    EXPECT_EQ(SavedUnit("100").level(), 3);
    EXPECT_EQ(datatest::ReadFile(SaveFile("CharacterData998")), keep);
}

TEST_F(SaveFileTest, AllDefaultProfileIsNeverAnEmptyFileAndReadsBackTheSame) {
    StrategyGameProfile blank;
    blank.Init();
    // A message of defaults can serialise to no bytes at all, which would look like a lost write,
    // so the file carries two bytes instead. The explicit length keeps the zero byte, at which a
    // plain literal would end.
    EXPECT_EQ(datatest::ReadFile(SaveFile("StrategyGameProfile0")), std::string("\x78\x00", 2))
        << "an empty file is what a lost write leaves";
    StrategyGameProfile read;
    read.gold = 55;  // an authored value the empty file must not keep
    read.Init();
    EXPECT_EQ(read.gold, 0);
    EXPECT_EQ(read.weaponId, "");
    EXPECT_FALSE(engine::Log::Contains("cannot be read", engine::LogLevel::Error));
}

TEST_F(SaveFileTest, UnknownFieldsAreSkipped) {
    ProfileDataProtobuf message;
    message.set_gold(321);
    std::string bytes = message.SerializeAsString();
    bytes += std::string("\x48\x07\x52\x03xyz", 7);  // field 9 (varint 7) and field 10 (text "xyz")
    datatest::WriteFile(SaveFile("StrategyGameProfile0"), bytes);

    StrategyGameData& data = Boot();
    EXPECT_EQ(data.profile.Gold(), 321);
    EXPECT_TRUE(datatest::FilesStartingWith(folder_.Path(), "StrategyGameProfile0.corrupt").empty());
}

TEST_F(SaveFileTest, UnparsableOrEmptySaveIsKeptAsideAndTheRestStarts) {
    // A text field longer than the file; and the nothing that a lost write leaves,
    // which would parse as a profile of zeroes.
    for (const std::string& damaged : {std::string("\x0a\xff\xff\xff", 4), std::string()}) {
        // The tables and the engine go before the folder is emptied, so that neither can write
        // into it meanwhile. The damaged files have to be there before Start() and Boot() come to
        // read them.
        StrategyGameData::Instance.reset();
        engine_.reset();
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directories(folder_.Path());
        datatest::WriteFile(SaveFile("StrategyGameProfile0"), damaged);
        datatest::WriteFile(SaveFile("CharacterData100"), damaged);
        // Without this the errors logged in the first round would satisfy the second round's
        // check.
        engine::Log::ClearCapture();
        Start();

        StrategyGameData& data = Boot();
        EXPECT_EQ(data.profile.Gold(), 100) << "the authored profile";
        EXPECT_EQ(data.characterDataConfig.Get("100").Level(), 0);
        EXPECT_TRUE(engine::Log::Contains("save file StrategyGameProfile0 cannot be read", engine::LogLevel::Error));
        EXPECT_NE(data.npcConfig.Find("10001"), nullptr) << "the tables after the profile still initialise";

        for (const char* name : {"StrategyGameProfile0", "CharacterData100"}) {
            const auto kept = datatest::FilesStartingWith(folder_.Path(), std::string(name) + ".corrupt-");
            ASSERT_EQ(kept.size(), 1u) << name;
            EXPECT_EQ(datatest::ReadFile(SaveFile(kept[0])), damaged);
        }
        EXPECT_EQ(SavedProfile().gold(), 100) << "a fresh file from the authored values";
    }
}

// Differs from a corrupt save: the bytes may be good but cannot be read now, so the file is
// neither replaced nor set aside.
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
    ProfileDataProtobuf profile;
    profile.set_gold(640);
    profile.set_mainmissionprogress("1001");
    const std::string bytes = profile.SerializeAsString();
    datatest::WriteFile(SaveFile("StrategyGameProfile0"), bytes);
    // As a file of another user, or of mode 000, reads to anyone but root.
    engine_->GetModule<engine::DataFolderModule>()->InjectFaults(
        [](std::string_view name, bool writing) { return !writing && name == "StrategyGameProfile0" ? EACCES : 0; });

    // The fault hits reads of this one name and returns 0, meaning no error, for everything else.
    // Writes would go through, so the unchanged bytes below show that the profile holds back its
    // own saves.
    StrategyGameData& data = Boot();
    EXPECT_EQ(data.profile.Gold(), 100) << "the authored profile, for this run";
    EXPECT_TRUE(engine::Log::Contains("StrategyGameProfile0: Permission denied", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("save file StrategyGameProfile0 could not be read; it is left as it is",
                                      engine::LogLevel::Error));
    data.profile.SetGold(5);
    data.characterDataConfig.Get("100").SetLevel(2);
    EXPECT_EQ(datatest::ReadFile(SaveFile("StrategyGameProfile0")), bytes);
    EXPECT_TRUE(datatest::FilesStartingWith(folder_.Path(), "StrategyGameProfile0.").empty());
    EXPECT_EQ(SavedUnit("100").level(), 2) << "the records that could be read still save";
}

// An id becomes part of a file name, so one that is not a plain name gets no path. SetLevel(2)
// must then write nothing. The empty id is covered as well: its file would be called just
// CharacterData, which the prefix search also finds.
TEST_F(SaveFileTest, IdsThatAreNotPlainNamesTouchNoFile) {
    for (const char* id : {"../escape", "a/b", "", "x y", "dot.name"}) {
        CharacterData unit;
        unit.Id = id;
        unit.Init();
        EXPECT_TRUE(unit.protobufFilePath.empty()) << id;
        unit.SetLevel(2);
    }
    EXPECT_TRUE(datatest::FilesStartingWith(folder_.Path(), "CharacterData").empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "escape"));
    EXPECT_TRUE(engine::Log::Contains("not a plain name", engine::LogLevel::Error));
}

// Bad values are replaced one by one: bow "4242" falls back to the authored "1100" and level 42 is
// cut to 9, while the saved gold of 10 stays. The repaired bow is also written back, as the
// profile on disk shows straight after Boot().
TEST_F(SaveFileTest, SavedIdsTheTablesLackGoBackToTheAuthoredOnes) {
    ProfileDataProtobuf message;
    message.set_gold(10);
    message.set_weaponid("4242");
    message.set_mainmissionprogress("1001");
    message.set_hatid("1200");
    message.set_equipid("1300");
    datatest::WriteFile(SaveFile("StrategyGameProfile0"), message.SerializeAsString());
    CharacterDataProtobuf unit;
    unit.set_id("100");
    unit.set_level(42);
    datatest::WriteFile(SaveFile("CharacterData100"), unit.SerializeAsString());

    StrategyGameData& data = Boot();
    EXPECT_EQ(data.profile.Gold(), 10);
    EXPECT_EQ(data.profile.WeaponId(), "1100");
    EXPECT_EQ(SavedProfile().weaponid(), "1100");
    EXPECT_EQ(data.characterDataConfig.Get("100").Level(), 9) << "the top level";
}

TEST_F(SaveFileTest, LineUpStartsWithTheSwordsmanAndKeepsStoredOrder) {
    StrategyGameData& data = Boot();
    EXPECT_EQ(data.fightCandidateConfig.FightCandidateList(), std::vector<std::string>{"100"});
    EXPECT_EQ(engine::Preferences::GetString("FightCandidateConfigKey"), "100");

    data.fightCandidateConfig.SetFightCandidateList({"999", "100"});
    EXPECT_EQ(engine::Preferences::GetString("FightCandidateConfigKey"), "999n100");

    // Ids are joined by the letter n, and empty pieces are dropped on reading: "n999nn100n" splits
    // into "", "999", "", "100" and "", which leaves 999 and 100 in stored order.
    engine::Preferences::SetString("FightCandidateConfigKey", "n999nn100n");
    Restart();
    EXPECT_EQ(Boot().fightCandidateConfig.FightCandidateList(), (std::vector<std::string>{"999", "100"}));

    engine::Preferences::SetString("FightCandidateConfigKey", "100n31337");
    Restart();
    EXPECT_EQ(Boot().fightCandidateConfig.FightCandidateList(), std::vector<std::string>{"100"})
        << "ids the tables lack are left out";
}

// A purchase changes the profile and a unit's file as one: held while the batch is
// open, then written through a journal that a start after a crash finishes.
TEST_F(SaveFileTest, ABatchWritesItsFilesTogetherAndAStartFinishesAJournalLeftBehind) {
    StrategyGameData& data = Boot();
    {
        // Held in its own block because the batch writes when it goes out of scope; until then the
        // files keep gold 100 and level 0.
        SaveBatch purchase;
        data.profile.SetGold(40);
        data.characterDataConfig.Get("100").SetLevel(4);
        EXPECT_EQ(SavedProfile().gold(), 100) << "nothing reaches the disk while the batch is open";
        EXPECT_EQ(SavedUnit("100").level(), 0);
    }
    EXPECT_EQ(SavedProfile().gold(), 40);
    EXPECT_EQ(SavedUnit("100").level(), 4);
    // The journal is gone once the files are written, so finding one at a start means the last
    // batch did not finish.
    EXPECT_FALSE(engine::DataFolder::Exists(SaveBatch::kJournal));
    EXPECT_GT(SaveBatch::LastBytesWritten(), 0u);

    // A stop after the journal was written and before the files: the next start
    // completes the change. A journal cut short is dropped: the old state stands.
    ProfileDataProtobuf profile = SavedProfile();
    // Gold 7 and level 6 differ from the files' 40 and 4, so after the restart they can only have
    // come from the journal.
    profile.set_gold(7);
    CharacterDataProtobuf unit = SavedUnit("100");
    unit.set_level(6);
    const std::string journal = SaveBatch::Encode(
        {{"StrategyGameProfile0", profile.SerializeAsString()}, {"CharacterData100", unit.SerializeAsString()}});
    // Three bytes short or one byte too long, the journal is rejected as a whole; accepting part
    // of it would break the rule that the files change together.
    EXPECT_FALSE(SaveBatch::Decode(journal.substr(0, journal.size() - 3)));
    EXPECT_FALSE(SaveBatch::Decode(journal + "x"));
    ASSERT_TRUE(engine::DataFolder::Write(SaveBatch::kJournal, journal));
    Restart();
    StrategyGameData& again = Boot();
    EXPECT_EQ(again.profile.Gold(), 7);
    EXPECT_EQ(again.characterDataConfig.Get("100").Level(), 6);
    EXPECT_FALSE(engine::DataFolder::Exists(SaveBatch::kJournal));

    // Half a journal is discarded, not replayed in part. Gold stays 7 from the last completed
    // change, and the journal is removed so that later starts do not meet it again.
    ASSERT_TRUE(engine::DataFolder::Write(SaveBatch::kJournal, journal.substr(0, journal.size() / 2)));
    Restart();
    StrategyGameData& third = Boot();
    EXPECT_EQ(third.profile.Gold(), 7);
    EXPECT_FALSE(engine::DataFolder::Exists(SaveBatch::kJournal));
}
