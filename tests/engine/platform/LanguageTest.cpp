/*
 * Checks how locale strings become language tags, which locale variable decides the device
 * language, and how an override set on the module takes precedence over it. Tests that depend on
 * the process environment hold a LocaleEnvironment, whose constructor replaces the three variables
 * and whose destructor restores them, so it has to stay in scope while the language is queried.
 * Parsing needs no Engine; the override test creates one because the override lives in a module.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// Sets the three locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        const char* values[] = {lcAll, lcMessages, lang};
        for (int i = 0; i < 3; ++i) {
            // The old value is copied into a string, since the pointer from getenv may stop being
            // valid once setenv or unsetenv runs. A variable that was not set leaves its slot
            // empty.
            if (const char* old = std::getenv(kNames[i])) saved_[i] = old;
            // Null removes the variable, while an empty string sets it to empty; the cases below
            // use both states.
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

}  // namespace

TEST(Language, ParsesLocalesAndTags) {
    // The encoding after the dot and the modifier after the at sign are dropped. A script subtag
    // is skipped, so zh-Hant-TW gives zh-TW, and a region that does not fit, as in fr_Europe,
    // leaves the language alone.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh-CN"}, {"ru_RU.KOI8-R", "ru-RU"}, {"en_US@euro", "en-US"}, {"sr_RS@latin", "sr-RS"},
        {"de", "de"},             {"C", "en"},              {"POSIX", "en"},        {"C.UTF-8", "en"},
        {"pt-BR", "pt-BR"},       {"ZH", "zh"},             {"es_419", "es-419"},   {"zh-Hant-TW", "zh-TW"},
        {"fil_PH", "fil-PH"},     {"fr_Europe", "fr"},
    };
    for (const auto& [locale, tag] : cases) EXPECT_EQ(Language::Parse(locale), std::optional<std::string>(tag)) << locale;
    for (const char* bad : {"", "1234", "english", "e", "_US", ".UTF-8"}) EXPECT_EQ(Language::Parse(bad), std::nullopt) << bad;
    EXPECT_EQ(Language::Primary("zh-CN"), "zh");
    EXPECT_EQ(Language::Region("zh-CN"), "CN");
    EXPECT_EQ(Language::Region("ru"), "");
}

TEST(Language, TheFirstLocaleVariableSetWins) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // An empty LC_ALL counts as not set, so the second row moves on to ru_RU.
    const Case cases[] = {
        {"fr_FR.UTF-8", "ru_RU.UTF-8", "zh_CN.UTF-8", "fr-FR"},
        {"", "ru_RU.UTF-8", "zh_CN.UTF-8", "ru-RU"},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh-CN"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "$garbage", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        LocaleEnvironment environment(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(Language::FromEnvironment(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    }
}

TEST(Language, TheOverrideWinsOverTheDevice) {
    LocaleEnvironment environment(nullptr, nullptr, "ru_RU.UTF-8");
    Engine engine;
    EXPECT_EQ(Language::Current(), "ru-RU") << "without the module, the device";
    LanguageModule& language = engine.EmplaceModule<LanguageModule>("zh_CN");
    EXPECT_EQ(Language::Current(), "zh-CN");
    Log::ClearCapture();
    language.SetOverride("not a language");
    EXPECT_TRUE(Log::Contains("not a language", LogLevel::Warning));
    EXPECT_EQ(Language::Current(), "zh-CN") << "a bad code changes nothing";
    // An empty code is not a bad code: it removes the override, so the device language shows
    // again.
    language.SetOverride("");
    EXPECT_EQ(Language::Current(), "ru-RU");
}
