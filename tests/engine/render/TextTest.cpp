/*
 * Checks how text becomes pixels: TextTexture rasterises a string in a style, TextRenderer draws
 * one as a world label, and FontLibrary finds the fonts. The label case needs the fixture's
 * headless renderer, since its text is rasterised as frames are drawn. The other cases call Set on
 * a TextTexture directly and read back its size, line count or pixels. Render counts, not
 * pictures, show whether work was repeated.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include "RenderFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextTexture.h"

using namespace engine;

namespace {

// Alpha must exceed 128, so faint edge pixels are left out; each comparison adds 0 or 1.
int OpaquePixels(const Texture& texture) {
    int count = 0;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) count += texture.PixelAt(x, y).a > 128;
    return count;
}

}  // namespace

using TextTest = RenderTest;

TEST_F(TextTest, RasterisesAgainOnlyWhenTextOrStyleChange) {
    TextStyle style;
    TextTexture label;
    EXPECT_TRUE(label.Set("Score 10", style));
    const Texture* texture = label.GetTexture().get();
    // Set returns whether it rasterised. The first text, the new text and the new size make three
    // renders; this repeat adds none.
    EXPECT_FALSE(label.Set("Score 10", style));
    EXPECT_EQ(label.RenderCount(), 1);
    EXPECT_TRUE(label.Set("Score 11", style));
    style.size = 40;
    EXPECT_TRUE(label.Set("Score 11", style));
    EXPECT_EQ(label.RenderCount(), 3);
    EXPECT_EQ(label.GetTexture().get(), texture) << "the texture is reused";

    // A world label tints its white glyphs: a new colour costs no rasterising.
    auto* text = Node::Create("Label")->AddComponent<TextRenderer>();
    text->SetText("Gold 5");
    render->DrawFrame();
    text->SetColor({1, 0.8f, 0, 1});
    render->DrawFrame();
    render->DrawFrame();
    EXPECT_EQ(text->Rasterized().RenderCount(), 1);
    text->SetText("Gold 6");
    render->DrawFrame();
    EXPECT_EQ(text->Rasterized().RenderCount(), 2);
}

TEST_F(TextTest, ChineseFallsBackToAFontThatHasIt) {
    TTF_Font* latin = FontLibrary::Get().Font("DejaVu Sans", 32);
    ASSERT_NE(latin, nullptr) << "DejaVu Sans is installed";
    EXPECT_NE(FontLibrary::Get().FontFor(latin, 32, U'你'), latin);
    EXPECT_EQ(FontLibrary::Get().FontFor(latin, 32, U'A'), latin);

    TextTexture label;
    label.Set("胜利 Victory", TextStyle{"DejaVu Sans", 32});
    EXPECT_GT(label.Size().x, 150);
    EXPECT_GT(OpaquePixels(*label.GetTexture()), 200);
    EXPECT_EQ(label.LineCount(), 1);
}

TEST_F(TextTest, UnknownFamilyWarnsOnceAndUsesTheDefault) {
    Log::ClearCapture();
    EXPECT_EQ(FontLibrary::Get().FindFamily("No Such Family 42"), FontLibrary::Get().FindFamily("DejaVu Sans"));
    TextTexture a, b;
    a.Set("abc", TextStyle{"No Such Family 42", 20});
    b.Set("abc", TextStyle{"No Such Family 42", 30});
    EXPECT_GT(a.Size().x, 0);
    std::size_t warnings = 0;
    // find gives npos for an entry without the name, so each entry that mentions it adds one,
    // whatever its level.
    for (const LogEntry& entry : Log::Captured()) warnings += entry.text.find("No Such Family 42") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(TextTest, BreaksLinesAtNewlinesAndWrapWidth) {
    TextTexture label;
    // Three newlines make four lines: the empty one counts too.
    label.Set("one\ntwo\n\nfour", TextStyle{});
    EXPECT_EQ(label.LineCount(), 4);
    TextStyle wrapped;
    wrapped.wrapWidth = 120;
    label.Set("alpha beta gamma delta epsilon", wrapped);
    EXPECT_GE(label.LineCount(), 3);
    EXPECT_LE(label.Size().x, 120);
    label.Set("战斗开始了请准备好你的弓箭", wrapped);
    EXPECT_GE(label.LineCount(), 2) << "Chinese wraps between characters";
    EXPECT_LE(label.Size().x, 120);
    // Empty text measures zero both ways, replacing the size of the wrapped text before it.
    label.Set("", wrapped);
    EXPECT_EQ(label.Size(), glm::ivec2(0, 0));
}
