// The shipped text tables: one per game language, each holding every key the screens
// ask for, in that language and not left in English.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/platform/TempDir.h"

#include "game/framework/SaveHelper.h"

namespace {

using Table = std::map<std::string, std::string>;

const std::filesystem::path kTables = std::filesystem::path(BOWSTAND_ASSETS) / "Resources/LTLocalization";

// In the order of the game's language numbers.
const std::vector<std::string> kLanguages = {"EN", "CN", "FR", "GE", "IT", "RU", "SP", "PT", "TA", "TK"};

// Texts that a native player writes the same way as in English.
const std::set<std::string> kSameAsEnglish = {"OK", "Score"};

// Parsed strictly, so that the files stay plain JSON for any tool that reads them.
Table ReadTable(const std::string& language) {
    const nlohmann::json root = nlohmann::json::parse(TempDir::ReadFile(kTables / (language + ".json")));
    Table table;
    for (const auto& [key, value] : root.items()) table[key] = value.is_string() ? value.get<std::string>() : "";
    return table;
}

const Table& English() {
    static const Table table = ReadTable("EN");
    return table;
}

std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

bool HasLetter(const std::string& text) {
    for (char32_t c : CodePoints(text))
        if (c >= 0x80 || std::isalpha(static_cast<int>(c))) return true;
    return false;
}

// What the code fills in or expands: "{0}"-style slots, printf conversions and the
// two-character line break that the common dialog turns into a real one.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char next = text[i + 1];
        if ((text[i] == '%' && (next == 's' || next == 'd')) || (text[i] == '\\' && next == 'n')) {
            out.insert(text.substr(i, 2));
        } else if (text[i] == '{' && std::isdigit(static_cast<unsigned char>(next))) {
            std::size_t end = i + 1;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end < text.size() && text[end] == '}') out.insert(text.substr(i, end - i + 1));
        }
    }
    return out;
}

struct Script {
    char32_t from, to;
};

// The languages that don't write in Latin letters, with the block each text must use.
const std::map<std::string, Script> kScripts = {
    {"CN", {0x4E00, 0x9FFF}}, {"RU", {0x0400, 0x04FF}}, {"TA", {0x0E00, 0x0E7F}}};

// Common English words that are no words in the other Latin-script languages here.
const std::set<std::string> kEnglishWords = {
    "the",    "and",    "your",   "with",  "their",  "enemy",    "enemies", "battle", "upgrade", "unlock",
    "tap",    "kills",  "play",   "quit",  "cancel", "settings", "reward",  "rewards", "loading", "victory",
    "defeat", "chapter", "stage", "level", "music",  "sound",    "day",     "back",   "retry",   "loot"};

std::vector<std::string> LowerWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            word += c;  // part of an accented letter: the word goes on
        } else {
            if (!word.empty()) words.push_back(word);
            word.clear();
        }
    }
    return words;
}

TEST(TextTables, EnglishHoldsEveryKeyTheScreensAskFor) {
    std::set<std::string> expected;
    auto range = [&](int from, int to) {
        for (int key = from; key <= to; ++key) expected.insert(std::to_string(key));
    };
    range(1, 28);         // home, battle and dialog texts
    range(1001, 1039);    // settings, sign-in, line-up, result, pause, mode and rate-us texts
    range(2001, 2019);    // unit descriptions: unit id + 1901, the keep last
    range(3001, 3035);    // stage briefings: stage id + 2000
    range(4001, 4002);    // the first battle's lesson tips
    range(5001, 5005);    // the desktop window: its settings, the screenshot notices
    range(6101, 6106);    // the hero screen's captions
    std::set<std::string> keys;
    for (const auto& entry : English()) keys.insert(entry.first);
    EXPECT_EQ(keys, expected);
}

TEST(TextTables, EveryLanguageHasEnglishKeysWithRealTexts) {
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(std::filesystem::exists(kTables / (language + ".json")));
        const Table table = ReadTable(language);
        // The game's own reader sees the same table.
        const std::optional<TarnGame::LTLocalizationData> read =
            TarnGame::SaveHelper::ReadData((kTables / (language + ".json")).string(), true);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(Table(read->LanguageData.begin(), read->LanguageData.end()), table);

        for (const auto& [key, english] : English()) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(table.count(key)) << "missing key";
            const std::string& text = table.at(key);
            ASSERT_TRUE(HasLetter(text)) << "empty or blank text";
            EXPECT_FALSE(std::isspace(static_cast<unsigned char>(text.front())) ||
                         std::isspace(static_cast<unsigned char>(text.back())))
                << "stray space around \"" << text << "\"";
            EXPECT_EQ(Placeholders(text), Placeholders(english)) << text;
        }
        for (const auto& entry : table) EXPECT_TRUE(English().count(entry.first)) << "key not in English: " << entry.first;
    }
}

TEST(TextTables, NoEnglishLeftInAnotherLanguage) {
    for (const std::string& language : kLanguages) {
        if (language == "EN") continue;
        SCOPED_TRACE(language);
        const Table table = ReadTable(language);
        const auto script = kScripts.find(language);
        for (const auto& [key, text] : table) {
            SCOPED_TRACE(key);
            const auto english = English().find(key);
            if (english != English().end() && HasLetter(text) && !kSameAsEnglish.count(text)) {
                EXPECT_NE(text, english->second) << "copied from English";
            }
            if (script != kScripts.end()) {
                bool inScript = false;
                int latinRun = 0, longestLatinRun = 0;
                for (char32_t c : CodePoints(text)) {
                    inScript = inScript || (c >= script->second.from && c <= script->second.to);
                    latinRun = c < 0x80 && std::isalpha(static_cast<int>(c)) ? latinRun + 1 : 0;
                    longestLatinRun = std::max(longestLatinRun, latinRun);
                }
                EXPECT_TRUE(inScript) << "not written in the language's script: " << text;
                EXPECT_LT(longestLatinRun, 3) << "Latin word in " << text;
            } else {
                for (const std::string& word : LowerWords(text))
                    EXPECT_FALSE(kEnglishWords.count(word)) << "English word \"" << word << "\" in " << text;
            }
        }
    }
}

// Labels wrap only at spaces outside Chinese; Thai writes none between words, so a
// phrase longer than a panel line would be cut inside a word.
TEST(TextTables, ThaiPhrasesLeaveRoomToWrap) {
    constexpr int kLongestPhrase = 30;  // letters: about 430 px at the 24 px body size
    auto isMark = [](char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); };
    for (const auto& [key, text] : ReadTable("TA")) {
        int run = 0, longest = 0;
        for (char32_t c : CodePoints(text)) {
            run = c == U' ' ? 0 : run + (isMark(c) ? 0 : 1);  // marks stack on their letter
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, kLongestPhrase) << key << ": " << text;
    }
}

// The descriptions and briefings belong to the records of the game tables: one per
// roster unit and campaign stage, and a briefing names only opponents its stage sends
// (a retuned wave script must bring its briefing along).
TEST(TextTables, DescriptionsAndBriefingsFollowTheGameTables) {
    const nlohmann::json data =
        nlohmann::json::parse(TempDir::ReadFile(std::filesystem::path(BOWSTAND_ASSETS) / "Resources/Data/StrategyGameData.json"));
    std::set<std::string> expected;
    auto offsetKey = [](const nlohmann::json& id, int offset) {
        return std::to_string(std::stoi(id.get<std::string>()) + offset);
    };
    for (const auto& unit : data["characterDataConfig"]["characterDataList"])
        if (unit["isMianViewDisplay"].get<bool>()) expected.insert(offsetKey(unit["Id"], 1901));
    expected.insert("2019");  // the keep's upgrade dialog

    // English words that name a unit (a word starting with the stem, or equal to it when marked '=').
    const std::vector<std::pair<std::string, std::string>> unitWords = {
        {"swordsm", "100"}, {"javelin", "101"}, {"shieldbearer", "102"}, {"berserker", "103"},
        {"adept", "104"},   {"ogre", "105"},    {"archer", "106"},       {"necromancer", "107"},
        {"ballista", "108"}, {"=bat", "109"},   {"=bats", "109"},        {"priest", "110"},
        {"=log", "111"},    {"=logs", "111"},   {"crossbow", "112"},     {"cannon", "113"},
        {"witch", "114"},   {"golem", "115"},   {"gryphon", "116"},      {"drake", "117"}};
    for (const auto& stage : data["stageDataConfig"]["stageDataList"]) {
        if (stage["chapter"].get<int>() < 1) continue;
        const std::string key = offsetKey(stage["id"], 2000);
        expected.insert(key);
        std::set<std::string> sent;
        for (const char* list : {"opponentunitList_Init", "opponentunitList_Loop"})
            for (const auto& entry : stage[list]) {
                const std::string variant = entry["opponentId"].get<std::string>();
                sent.insert(variant.substr(0, variant.size() - 2));
            }
        const auto briefing = English().find(key);
        if (briefing == English().end()) continue;  // reported below
        std::set<std::string> named;
        for (const std::string& word : LowerWords(briefing->second))
            for (const auto& [stem, unit] : unitWords)
                if (stem[0] == '=' ? word == stem.substr(1) : word.rfind(stem, 0) == 0) named.insert(unit);
        for (const std::string& unit : named)
            EXPECT_TRUE(sent.count(unit)) << key << " names unit " << unit << ", which its stage never sends";
    }
    std::set<std::string> present;
    for (const auto& entry : English())
        if (entry.first.size() == 4 && (entry.first[0] == '2' || entry.first[0] == '3')) present.insert(entry.first);
    EXPECT_EQ(present, expected);
}

}  // namespace
