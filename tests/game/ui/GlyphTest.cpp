/*
 * Checks that the shipped fonts really contain the letters of each language by drawing labels and
 * counting the bright pixels on the canvas. Labels sit in separate bands, and a band is read back
 * as a list of flags that can be counted or compared with another. A language must be chosen
 * before the labels are made and a frame stepped, since they take their font and text from it.
 */
#include <cstdint>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Text.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/TarnText.h"
#include "tests/support/CanvasPixels.h"

using namespace TarnGame;

namespace {

// Labels drawn with the shipped fonts and tables, read back from the canvas.
class GlyphTest : public UiFrameworkTest {
protected:
    GlyphTest() : UiFrameworkTest(kShipped) {}
    void SetUp() override { StartScene(); }

    // The tests place labels at 100, 300 and 500, so bands 60 pixels high never overlap.
    static constexpr int kLeft = 100, kWidth = 900, kHeight = 60;

    // A label in the language's look (the shipped fonts by kind), its bottom edge at y.
    TarnText* Label(int y, LanguageType language, FontType font) {
        engine::Node* node = engine::Node::Create("Label" + std::to_string(y), root);
        auto* rect = node->AddComponent<engine::RectTransform>();
        // With anchors and pivot in the bottom-left corner, the anchored position is the label's
        // lower-left corner, which is where Ink starts reading.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({kWidth, kHeight});
        rect->SetAnchoredPosition({kLeft, static_cast<float>(y)});
        auto* text = node->AddComponent<engine::Text>();
        text->SetFontSize(36);
        text->SetAlignment(engine::TextAnchor::MiddleLeft);
        auto* label = node->AddComponent<TarnText>();
        // White matters: Ink counts a pixel only if its red value is above 128.
        label->languageToFontArray.push_back({language, font, glm::vec4(1.0f), true, 1.0f});
        return label;
    }

    // Which pixels of the label whose bottom edge is at y carry ink.
    std::vector<bool> Ink(int y) {
        auto& render = *engine.GetModule<engine::RenderModule>();
        std::vector<bool> ink;
        // Row by row from the label's own corner, so the same index means the same place in every
        // label.
        for (int row = y; row < y + kHeight; ++row)
            for (int x = kLeft; x < kLeft + kWidth; ++x) ink.push_back(CanvasPixelAt(render, pixels, x, row).r > 128);
        return ink;
    }
    static int Count(const std::vector<bool>& ink) { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
    // Both lists must be equally long, as the loop runs to the end of a; Ink gives 900 * 60 =
    // 54000 flags each time.
    static int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    // Two labels of as many letters, shown in the language's font: boxes would look alike.
    void ExpectRealGlyphs(const char* tag, LanguageType language, FontType font, const char* first, const char* second) {
        LTLocalization::ManualSetLanguage(tag);
        TarnText* shipped = Label(500, language, font);
        shipped->textKey = 17;
        TarnText* a = Label(300, language, font);
        TarnText* b = Label(100, language, font);
        engine.StepFrames(1);
        // The letters are set after the frame in which the labels take the language's look, so
        // they draw in its font.
        a->text->SetText(first);
        b->text->SetText(second);
        EXPECT_EQ(shipped->text->GetText(), LTLocalization::Instance()->textData.at("17"));
        EXPECT_GT(Count(Ink(500)), 500) << "the shipped text shows";
        const std::vector<bool> inkA = Ink(300), inkB = Ink(100);
        EXPECT_GT(Count(inkA), 300);
        EXPECT_GT(Count(inkB), 300);
        // If a has 1000 inked pixels, more than 500 must differ; two rows of identical boxes would
        // differ in almost none.
        EXPECT_GT(Differences(inkA, inkB), Count(inkA) / 2) << "different letters draw differently, unlike missing-glyph boxes";
    }

    std::vector<std::uint8_t> pixels;
};

}  // namespace

TEST_F(GlyphTest, ThaiLabelsShowThaiLetters) {
    // Seven consonants each, with no marks above or below, so every letter takes a place of its
    // own.
    ExpectRealGlyphs("th", LanguageType::TA, FontType::ENGLISH6, "กขคงจฉช", "ฌญฎฏฐฑฒ");
}

TEST_F(GlyphTest, RussianLabelsShowCyrillicLetters) {
    ExpectRealGlyphs("ru", LanguageType::RU, FontType::ARIAL, "Привет", "Журнал");
}

TEST_F(GlyphTest, ThaiTextFallsBackToAThaiFontInAnyLabel) {
    LTLocalization::ManualSetLanguage("th");
    // The only entry is for English while the language is Thai, so the label gets the default
    // font.
    TarnText* label = Label(300, LanguageType::EN, FontType::ARIAL);
    label->textKey = 17;
    engine.StepFrames(1);
    EXPECT_EQ(label->text->Font(), "DejaVu Sans");
    EXPECT_GT(Count(Ink(300)), 500) << "the default font's fallback has the letters";
}
