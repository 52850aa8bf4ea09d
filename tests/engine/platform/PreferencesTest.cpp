/*
 * Covers the typed key and value store behind preferences, kept in a database file or, without a
 * usable path, in memory. A restart is imitated by destroying one PreferencesModule and opening
 * another on the same file, while two modules open together show what has been committed. Writes
 * commit one by one unless they stand between Begin and End, which nest. The log capture is
 * cleared before each test, so its error counts cover that test alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "TempDir.h"

using namespace engine;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    TempDir dir;
    // Must stay below dir: members are initialised in order of declaration, and this path is built
    // from it.
    std::filesystem::path file = dir / "preferences.sqlite";
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    constexpr char kText[] = "雪 \0 'quoted'";
    // The length is passed because the text holds a zero byte, where construction from the pointer
    // alone would stop. The minus one leaves out the closing terminator.
    const std::string text(kText, sizeof kText - 1);
    // Keys are bound, not spliced into SQL: this one is a plain key like any other.
    const std::string hostileKey = "x'); DROP TABLE preferences; --";
    {
        PreferencesModule store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("allow_rate_us", -1);
        store.SetInt("max", 2147483647);
        store.SetFloat("volume", 0.25f);
        store.SetString("FightCandidateConfigKey", text);
        store.SetString(hostileKey, "");
        // The empty string is a key like any other and must come back after the restart.
        store.SetInt("", 7);
    }
    PreferencesModule store(file);
    EXPECT_EQ(store.GetInt("allow_rate_us", 5), -1);
    EXPECT_EQ(store.GetInt("max"), 2147483647);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("FightCandidateConfigKey"), text);
    EXPECT_TRUE(store.HasKey(hostileKey));
    // A stored empty text is still a value, so the default must not replace it.
    EXPECT_EQ(store.GetString(hostileKey, "default"), "");
    EXPECT_EQ(store.GetInt(""), 7);
    using Kind = PreferencesModule::Value::Kind;
    EXPECT_EQ(store.Read("max")->kind, Kind::Int);
    EXPECT_EQ(store.Read("max")->intValue, 2147483647);
    EXPECT_EQ(store.Read("volume")->kind, Kind::Float);
    EXPECT_EQ(store.Read("volume")->floatValue, 0.25f);
    EXPECT_EQ(store.Read("FightCandidateConfigKey")->kind, Kind::Text);
    EXPECT_EQ(store.Read("FightCandidateConfigKey")->text, text);
    EXPECT_FALSE(store.Read("absent"));
    // The keys are sorted by byte value: the empty key comes first, and capitals come before small
    // letters, so F stands before a.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "FightCandidateConfigKey", "allow_rate_us", "max", "volume", hostileKey}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, EveryWriteIsVisibleToAnotherConnectionAtOnce) {
    PreferencesModule writer(file);
    // A separate connection sees committed data only, so its reads prove that a write got past the
    // writer's own memory.
    PreferencesModule reader(file);
    writer.SetInt("GUIDE_IS_OVER", 1);
    EXPECT_EQ(reader.GetInt("GUIDE_IS_OVER"), 1) << "no save step: the write is committed";
    // The key changes from an int to a text while the reader is open, so the reader cannot be
    // answering from what it read before.
    writer.SetString("GUIDE_IS_OVER", "now a text");
    EXPECT_EQ(reader.GetString("GUIDE_IS_OVER"), "now a text");
    writer.DeleteKey("GUIDE_IS_OVER");
    EXPECT_FALSE(reader.HasKey("GUIDE_IS_OVER"));
}

// Writes inside a change reach the file together when the outermost one ends, or not at all.
TEST_F(PreferencesTest, AChangeCommitsItsWritesTogetherOrNone) {
    PreferencesModule writer(file);
    PreferencesModule reader(file);
    writer.Begin();
    writer.SetInt("dailygift_time_stamp", 100);
    writer.Begin();
    writer.SetInt("OwedDiamonds", 35);
    writer.End(true);
    // Begin has run twice and End once, so the outer change is still open and the reader sees
    // nothing of it.
    EXPECT_FALSE(reader.HasKey("OwedDiamonds")) << "an inner end commits nothing";
    writer.End(true);
    EXPECT_EQ(reader.GetInt("dailygift_time_stamp"), 100);
    EXPECT_EQ(reader.GetInt("OwedDiamonds"), 35);

    writer.Begin();
    writer.SetInt("dailygift_time_stamp", 200);
    writer.DeleteKey("OwedDiamonds");
    // False throws the whole change away: the stamp goes from 200 back to 100 and the deleted key
    // returns.
    writer.End(false);
    EXPECT_EQ(writer.GetInt("dailygift_time_stamp"), 100);
    EXPECT_TRUE(writer.HasKey("OwedDiamonds"));
    writer.SetInt("after", 1);  // the store writes on its own again
    EXPECT_EQ(reader.GetInt("after"), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, AValueOfAnotherTypeReadsAsTheDefault) {
    // An empty path keeps this store in memory; no file is needed to check types.
    PreferencesModule store({});
    store.SetInt("int", 3);
    store.SetFloat("float", 2.0f);
    store.SetString("text", "5");
    // Values are not converted between types: the stored int 3 does not read as 3.0, so the
    // caller's default comes back.
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1) << "a whole float is still a float";
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("text", -1), -1) << "a text of digits is still a text";
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    store.SetString("int", "replaced");
    EXPECT_EQ(store.GetInt("int", -1), -1) << "a write replaces the type as well";
    EXPECT_EQ(store.GetString("int"), "replaced");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    PreferencesModule store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"b"});
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    // A second store on the same file shows that DeleteAll reached the disk while the first is
    // still open.
    EXPECT_FALSE(PreferencesModule(file).HasKey("b"));
}

TEST_F(PreferencesTest, AFileThatCannotBeOpenedFallsBackToMemoryWithOneError) {
    // A regular file stands where the parent folder should be, so opening fails whatever
    // permissions the user has.
    TempDir::WriteFile(dir / "not-a-folder", "x");
    PreferencesModule store(dir / "not-a-folder" / "preferences.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("in memory", LogLevel::Error));
    store.SetInt("sound", 1);
    EXPECT_EQ(store.GetInt("sound"), 1);
    // The count stays at one: later writes go to memory without another complaint.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

TEST_F(PreferencesTest, AFileThatIsNoDatabaseIsKeptAsideAndANewStoreStarts) {
    // Twice in a row: the second damaged store must not overwrite the first copy.
    const std::vector<std::string> garbage = {std::string(4096, 'G'), std::string(4096, 'H')};
    // Each round replaces the store with 4096 bytes that are no database. Opening must move them
    // aside, log one error and start an empty store that persists.
    for (const std::string& bytes : garbage) {
        TempDir::WriteFile(file, bytes);
        Log::ClearCapture();
        {
            PreferencesModule store(file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
            store.SetInt("music", 1);
        }
        // The first store is closed by now, so this reads the value from the new file.
        EXPECT_EQ(PreferencesModule(file).GetInt("music"), 1);
    }
    std::vector<std::string> kept;
    for (const std::string& name : TempDir::List(dir.Path()))
        if (name.rfind("preferences.sqlite.unreadable-", 0) == 0) kept.push_back(TempDir::ReadFile(dir / name));
    // File names need not follow the order of the rounds; sorting by content puts the G bytes
    // before the H bytes, as in garbage.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, garbage);
}
