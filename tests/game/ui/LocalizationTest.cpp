/*
 * Follows a text from the language choice through the tables to the label that shows it. The
 * language and its tables are shared static state, so tests select the language they need before
 * reading a text or filling a label. A look-up tries the language's own table, then the English
 * one, and finally returns the key itself with a marker. The last test runs without tables or
 * framework data.
 */
#include "UiFrameworkFixture.h"
#include "engine/ui/Text.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/LanguageType.h"
#include "game/ui/TarnText.h"

using namespace TarnGame;

namespace {

class LocalizationTest : public UiFrameworkTest {
protected:
    void SetUp() override { StartScene(); }

    TarnText* Label(LanguageToFont entry = {}, bool withEntry = false) {
        engine::Node* node = engine::Node::Create("Label", root);
        node->AddComponent<engine::RectTransform>();
        // A font that no test expects, so finding DejaVu Sans later proves that the label set it.
        node->AddComponent<engine::Text>()->SetFont("DejaVu Serif");
        auto* label = node->AddComponent<TarnText>();
        label->textKey = 1;
        // Without withEntry the entry is ignored, and the label has no look for any language.
        if (withEntry) label->languageToFontArray.push_back(entry);
        return label;
    }
    static engine::Text* TextOf(TarnText* label) { return label->GetNode()->GetComponent<engine::Text>(); }
};

}  // namespace

TEST_F(LocalizationTest, DeviceLanguagesMapOntoTheTenGameLanguages) {
    struct Case {
        const char* tag;
        LanguageType type;
    };
    // Both device tags and the game's own codes are accepted: "de" and "ge" are German, "th" and
    // "ta" Thai. With a region, "ta-IN" is a device tag for Tamil, which the game lacks, so it
    // becomes English, as Japanese does.
    for (const Case& c : {Case{"zh-CN", LanguageType::CN}, Case{"zh-TW", LanguageType::CN}, Case{"fr-CA", LanguageType::FR},
                          Case{"de", LanguageType::GE}, Case{"it", LanguageType::IT}, Case{"ru-RU", LanguageType::RU},
                          Case{"es-MX", LanguageType::SP}, Case{"pt-BR", LanguageType::PT}, Case{"th", LanguageType::TA},
                          Case{"tr", LanguageType::TK}, Case{"ja", LanguageType::EN}, Case{"en-GB", LanguageType::EN},
                          Case{"cn", LanguageType::CN}, Case{"ta", LanguageType::TA}, Case{"ge", LanguageType::GE},
                          Case{"sp", LanguageType::SP}, Case{"tk", LanguageType::TK}, Case{"ta-IN", LanguageType::EN}})
        EXPECT_EQ(LTLocalization::ChooseLanguage(c.tag), c.type) << c.tag;
}

TEST_F(LocalizationTest, TheGameLanguageIsEnglishUntilTheFirstLookUp) {
    LTLocalization::Shutdown();
    EXPECT_EQ(LTLocalization::LanguageType(), LanguageType::EN);
    // Asking for the language or the instance creates nothing; the GetText below is what brings
    // the instance into being.
    EXPECT_EQ(LTLocalization::Instance(), nullptr);
    EXPECT_EQ(LTLocalization::GetText("1"), "Loading...") << "the device language of this engine is --lang en";
    ASSERT_NE(LTLocalization::Instance(), nullptr);
}

TEST_F(LocalizationTest, TablesAndTheirEnglishFallback) {
    LTLocalization::ManualSetLanguage("ja-JP");
    EXPECT_EQ(LTLocalization::LanguageType(), LanguageType::EN);
    EXPECT_FALSE(LTLocalization::Instance()->defaultTextData.has_value()) << "English needs no fallback";

    LTLocalization::ManualSetLanguage("fr");
    EXPECT_EQ(LTLocalization::LanguageType(), LanguageType::FR);
    // With no table for French, the main table and the fallback both hold the English texts.
    EXPECT_EQ(LTLocalization::Instance()->textData.at("1"), "Loading...") << "no French table: English instead";
    EXPECT_EQ(LTLocalization::Instance()->defaultTextData->at("1"), "Loading...");

    LTLocalization::ManualSetLanguage("zh-CN");
    // The three steps of a look-up: key 1 is in the Chinese table, key 2 only in the English one,
    // and 999 in neither.
    EXPECT_EQ(LTLocalization::GetText("1"), "加载中...");
    EXPECT_EQ(LTLocalization::GetText("2"), "Only in English") << "a key the Chinese table lacks";
    EXPECT_EQ(LTLocalization::GetText("999"), "[NoDefine]999");

    LTLocalization::ManualSetLanguage("it");
    EXPECT_EQ(LTLocalization::GetText("17"), "Vuoi uscire?") << "single-quoted strings";
    // The text holds an apostrophe and double quotes, so whichever kind encloses it in the table,
    // that kind also occurs inside.
    EXPECT_EQ(LTLocalization::GetText("3"), "L'arciere dice \"ciao\"");
}

TEST_F(LocalizationTest, AMalformedTableIsNamedAndEnglishStandsIn) {
    struct Case {
        const char* tag;
        const char* fault;
    };
    // The Turkish table is an object with one value of the wrong type; the Russian one is not an
    // object at all. Both must end in the English text.
    for (const Case& c : {Case{"tr", "the text of '17' is not a string"}, Case{"ru", "must be a JSON object"}}) {
        // Cleared for each case, or the second could pass on the first one's messages.
        engine::Log::ClearCapture();
        LTLocalization::ManualSetLanguage(c.tag);
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.fault)) << c.tag;
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "LTLocalization/")) << "the error names the file";
        EXPECT_EQ(LTLocalization::GetText("17"), "Quit?") << c.tag;
    }
}

TEST_F(LocalizationTest, LabelsTakeTheirLanguagesLookAndRefreshOnReset) {
    LTLocalization::ManualSetLanguage("zh-CN");
    TarnText* plain = Label();
    LanguageToFont chinese{LanguageType::CN, FontType::CHINESE, {1.0f, 0.8f, 0.2f, 1.0f}, false, 1.2f};
    TarnText* styled = Label(chinese, true);
    // An uneven scale shows that the entry's 1.2 replaces it on all axes; multiplying would give
    // 0.6, 2.4 and 3.6.
    styled->GetNode()->SetLocalScale({0.5f, 2.0f, 3.0f});
    engine.StepFrames(1);

    EXPECT_EQ(TextOf(plain)->GetText(), "加载中...");
    EXPECT_EQ(TextOf(plain)->Font(), "DejaVu Sans") << "no entry for the language: the default font";
    EXPECT_EQ(TextOf(plain)->Color(), glm::vec4(1.0f)) << "and white";
    EXPECT_EQ(TextOf(styled)->Font(), "WenQuanYi Micro Hei");
    EXPECT_EQ(TextOf(styled)->Color(), chinese.fontColor);
    EXPECT_EQ(styled->GetNode()->LocalScale(), glm::vec3(1.2f));

    LTLocalization::ManualSetLanguage("en");
    EXPECT_EQ(TextOf(styled)->GetText(), "加载中...") << "a shown label keeps its text until it is reset";
    // No frame is stepped after this, so Reset has to apply the new key and look at once. The
    // label's only entry is for Chinese, which leaves English with the default font.
    styled->Reset(17);
    EXPECT_EQ(TextOf(styled)->GetText(), "Quit?");
    EXPECT_EQ(TextOf(styled)->Font(), "DejaVu Sans") << "and its look follows the language";
}

// Without any text table, and without framework data, texts and labels still show something.
class NoTablesTest : public UiFrameworkTest {
protected:
    // This folder stands in for content without text tables, and StartScene is not called, so no
    // fonts are loaded either.
    NoTablesTest() : UiFrameworkTest(BOWSTAND_FIXTURES "/game/combat") {}
};

TEST_F(NoTablesTest, TextsShowTheirKeysAndTheMissingTablesAreLogged) {
    LTLocalization::ManualSetLanguage("de");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "未检测到语言配置文件"));
    // German has no table and there is no English one to fall back on, so the key comes back
    // marked.
    EXPECT_EQ(LTLocalization::GetText("4"), "[NoDefine]4");

    engine::Node* node = engine::Node::Create("Label");
    node->AddComponent<engine::Text>();
    auto* label = node->AddComponent<TarnText>();
    label->textKey = 4;
    // Called directly, as no frame is stepped here. With no default font the label stays
    // uninitialised and the error is logged.
    label->SetValue();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Default font not set!"));
    EXPECT_FALSE(label->isInit);
}
