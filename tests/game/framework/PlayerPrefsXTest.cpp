/*
 * Covers the array preferences and the language table reader, mainly their edge cases: empty
 * against missing, damaged text, and input that cannot be parsed. Arrays are written through
 * PlayerPrefsX and checked against the raw string in the store, so the saved format is fixed as
 * well as the round trip.
 */
#include <filesystem>
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/core/ContentError.h"
#include "game/framework/PlayerPrefsX.h"
#include "game/framework/SaveHelper.h"

using namespace TarnGame;
using engine::Preferences;

TEST_F(FrameworkTest, IntArraysRoundTripAndKeepEmptyApartFromMissing) {
    EXPECT_TRUE(PlayerPrefsX::SetIntArray("ChapterFirstPass", {1, 0, 12}));
    EXPECT_EQ(Preferences::GetString("ChapterFirstPass"), "1|0|12");
    // The default 0 and size 7 matter only when the key is absent; a stored array keeps its own
    // length.
    EXPECT_EQ(PlayerPrefsX::GetIntArray("ChapterFirstPass", 0, 7), (std::vector<std::int32_t>{1, 0, 12}));

    // An empty array returns false, yet the key is written.
    EXPECT_FALSE(PlayerPrefsX::SetIntArray("empty", {}));
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetString("empty", "x"), "");
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("empty", 0, 7).empty()) << "the key exists";

    EXPECT_EQ(PlayerPrefsX::GetIntArray("missing", 0, 7), std::vector<std::int32_t>(7, 0));
    EXPECT_FALSE(Preferences::HasKey("missing"));

    // A damaged store: what can be read is, each element in its place.
    engine::Log::ClearCapture();
    Preferences::SetString("bad", "1|x||99999999999|-4");
    // Five fields: "x", the empty one and the overflowing number each become the default 7, so -4
    // stays at index 4. One error covers all three.
    EXPECT_EQ(PlayerPrefsX::GetIntArray("bad", 7), (std::vector<std::int32_t>{1, 7, 7, 7, -4}));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::Contains("preference 'bad' holds \"1|x||99999999999|-4\", of which 3 element(s)",
                                      engine::LogLevel::Error));
}

TEST_F(FrameworkTest, StringArraysUseTheLetterN) {
    EXPECT_TRUE(PlayerPrefsX::SetStringArray("FightCandidateConfigKey", {"100", "101"}));
    EXPECT_EQ(Preferences::GetString("FightCandidateConfigKey"), "100n101");
    EXPECT_EQ(PlayerPrefsX::GetStringArray("FightCandidateConfigKey"), (std::vector<std::string>{"100", "101"}));

    EXPECT_FALSE(PlayerPrefsX::SetStringArray("none", {}));
    // Splitting the stored empty string leaves one empty element, unlike the integer arrays; a
    // missing key gives none.
    EXPECT_EQ(PlayerPrefsX::GetStringArray("none"), std::vector<std::string>{""}) << "one empty element";
    EXPECT_TRUE(PlayerPrefsX::GetStringArray("missing").empty());
}

TEST_F(FrameworkTest, ReadDataTurnsEveryMemberIntoAnEntry) {
    // Single-quoted text is accepted too, and LanguageType is an entry of the table as well as a
    // field, which makes three.
    auto table = SaveHelper::ReadData(R"({"LanguageType": "EN", "22": "Start", '1036': 'Tap to "start"'})", false);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->LanguageType, "EN");
    EXPECT_EQ(table->LanguageData.size(), 3u);
    EXPECT_EQ(table->LanguageData.at("1036"), "Tap to \"start\"");

    const auto file = std::filesystem::temp_directory_path() / "bowstand_framework_lang.json";
    std::ofstream(file) << R"({"1": "一"})";
    auto fromFile = SaveHelper::ReadData(file.string(), true);
    // Removed before the assertion, so a failed read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->LanguageData.at("1"), "一");

    // A file that cannot be opened gives an empty result, while broken JSON or a value that is not
    // a string throws.
    EXPECT_FALSE(SaveHelper::ReadData("/nonexistent/bowstand/lang.json", true));
    EXPECT_THROW(SaveHelper::ReadData("{\"1\": ", false), engine::ContentError);
    EXPECT_THROW(SaveHelper::ReadData(R"({"1": 5})", false), engine::ContentError);
}
