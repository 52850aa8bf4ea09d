#include <filesystem>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/DesktopScale.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelDensity.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextTexture.h"
#include "tests/support/EdgeRamp.h"

using namespace engine;

namespace {

// The headless engine on the render fixtures, drawing on a canvas twice as dense.
class DenseCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        InstallResources(engine);
        ChooseDisplayScale(2.0f);
        render = &InstallRender(engine, true);
        ChooseDisplayScale(std::nullopt);
    }
    // The canvas pixel at canvas (x, y) from the top-left, after drawing a frame.
    Color32 At(int x, int y) {
        if (pixels.empty()) {
            render->DrawFrame();
            EXPECT_TRUE(render->GetDisplay().ReadPixels(pixels));
        }
        const std::size_t at = (static_cast<std::size_t>(y) * render->GetDisplay().CanvasWidth() + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    Engine engine{FixtureConfig("render")};
    RenderModule* render = nullptr;
    std::vector<std::uint8_t> pixels;
};

// A screen-space quad at logical pixels, drawn straight through the render module's context.
class DenseScreenQuad : public ComponentT<DenseScreenQuad, Renderer> {
public:
    PixelRect rect;
    PixelRect clip{0, 0, 1280, 720};
    bool IsScreenSpace() const override { return true; }
    void Draw(DrawContext& context) override {
        context.PushClip(clip);
        context.DrawQuad(nullptr, glm::mat4(1.0f), {rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0, 0},
                         {1, 1}, {1, 0, 0, 1});
        context.PopClip();
    }
};

}  // namespace

TEST_F(DenseCanvasTest, TheCanvasHoldsTheLogicalScreenAtTwiceItsPixels) {
    const Display& display = render->GetDisplay();
    EXPECT_EQ(display.Density(), 2.0f);
    EXPECT_EQ(display.CanvasWidth(), 2560);
    EXPECT_EQ(display.CanvasHeight(), 1440);
    EXPECT_EQ(PixelDensity::Canvas(), 2.0f);
    EXPECT_EQ(PixelDensity::Art(), 2);

    Node::Create("Camera")->AddComponent<Camera>()->SetBackgroundColor(ToColor(Color32{0, 0, 0, 255}));
    // 100 x 50 logical pixels from (100, 100), cut at x = 150 by a clip.
    auto* quad = Node::Create("Quad")->AddComponent<DenseScreenQuad>();
    quad->rect = {100, 100, 100, 50};
    quad->clip = {0, 0, 150, 720};
    const Color32 red{255, 0, 0, 255}, black{0, 0, 0, 255};
    // Canvas rows from the top: logical y 100..150 is canvas 1140..1240.
    EXPECT_EQ(At(201, 1141), red);
    EXPECT_EQ(At(298, 1238), red);
    EXPECT_EQ(At(198, 1190), black) << "left of the quad";
    EXPECT_EQ(At(250, 1136), black) << "above the quad";
    EXPECT_EQ(At(302, 1190), black) << "the clip is in logical pixels too";

    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "dense_shot.png";
    ASSERT_TRUE(render->Screenshot(file));
    SDL_Surface* image = IMG_Load(file.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 2560);
    EXPECT_EQ(image->h, 1440);
    SDL_FreeSurface(image);
    std::filesystem::remove(file);
}

TEST_F(DenseCanvasTest, TextTakesTheSameRoomAndIsDrawnWithTwiceTheTexels) {
    const TextStyle style{"DejaVu Sans", 20};
    PixelDensity::SetCanvas(1.0f);
    TextTexture single;
    single.Set("Wave 3 of 10", style);
    PixelDensity::SetCanvas(2.0f);
    TextTexture dense;
    dense.Set("Wave 3 of 10", style);
    EXPECT_EQ(dense.Size(), single.Size()) << "layouts do not move with the display";
    EXPECT_EQ(dense.TexelSize(), single.Size() * 2);
    EXPECT_EQ(single.TexelSize(), single.Size());

    // Glyph edges about a texel wide: sharp at the dense size, not the small block stretched.
    auto edges = [](const Texture& texture, const glm::ivec2& size, double& width) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(texture.Width()) * texture.Height() * 4);
        for (int y = 0; y < texture.Height(); ++y)
            for (int x = 0; x < texture.Width(); ++x) {
                const std::uint8_t a = texture.PixelAt(x, y).a;
                for (int c = 0; c < 4; ++c) rgba[(static_cast<std::size_t>(y) * texture.Width() + x) * 4 + c] = a;
            }
        int count = 0;
        width = testsupport::MeanEdgeWidth(rgba, texture.Width(), 0, 0, size.x, size.y, count);
        return count;
    };
    double denseWidth = 0.0;
    EXPECT_GT(edges(*dense.GetTexture(), dense.TexelSize(), denseWidth), 40);
    EXPECT_LE(denseWidth, 1.5);

    // A density change draws the picture again, the layout stays.
    const int drawn = dense.RenderCount();
    EXPECT_FALSE(dense.Set("Wave 3 of 10", style));
    PixelDensity::SetCanvas(1.5f);
    EXPECT_TRUE(dense.Set("Wave 3 of 10", style));
    EXPECT_EQ(dense.RenderCount(), drawn + 1);
    EXPECT_EQ(dense.Size(), single.Size());
    EXPECT_EQ(dense.TexelSize(), glm::ivec2(glm::round(glm::vec2(single.Size()) * 1.5f)));
}

TEST_F(DenseCanvasTest, VectorArtIsRasterisedAtTheArtsDensityAndKeepsItsSize) {
    auto disc = Resources::Get().Load<Sprite>("Sprites/Shapes/Disc");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->PixelSize(), glm::vec2(40.0f, 40.0f));
    EXPECT_EQ(disc->Rect().width, 80);
    EXPECT_EQ(disc->TexelsPerPixel(), 2.0f);
    // A 4-pixel blue outline is 8 texels wide: its middle is solid blue.
    const RectInt& r = disc->Rect();
    const Texture& texture = *disc->GetTexture();
    EXPECT_TRUE(Near(texture.PixelAt(r.x + 40, r.y + 40), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(texture.PixelAt(r.x + 40, r.y + 8), Color32{0, 0, 255, 255}));
    EXPECT_EQ(texture.PixelAt(r.x + 40, r.y + 2).a, 0);

    // Drawn at 1 world unit = 100 logical pixels, it covers 40 x 40 logical pixels: 80 x 80 on the canvas.
    Node* camera = Node::Create("Camera");
    camera->AddComponent<Camera>()->SetBackgroundColor(ToColor(Color32{0, 0, 0, 255}));
    camera->GetComponent<Camera>()->SetOrthographicSize(3.6f);
    Node::Create("Disc")->AddComponent<SpriteRenderer>()->SetSprite(disc);
    EXPECT_TRUE(Near(At(1280, 720), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(1280, 720 - 32), Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(1280, 720 - 44), (Color32{0, 0, 0, 255}));
}

TEST(DesktopScale, TakesTheDesktopsOwnWordThenItsDpi) {
    struct Case {
        std::optional<std::string_view> gdk, qt;
        float dpi;
        float scale;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0.0f, 1.0f},    // nothing said
        {"2", std::nullopt, 96.0f, 2.0f},            // GTK's whole factor
        {"1.5", "1.25", 0.0f, 1.25f},                // GTK takes whole factors only: Qt's next
        {"0", "abc", 192.0f, 2.0f},                  // neither is a factor: the DPI
        {std::nullopt, "1.75", 96.0f, 1.75f},
        {std::nullopt, std::nullopt, 110.0f, 1.0f},  // an ordinary monitor
        {std::nullopt, std::nullopt, 150.0f, 1.5f},
        {std::nullopt, std::nullopt, 2000.0f, 4.0f},  // capped
        {"9", std::nullopt, 0.0f, 1.0f},             // out of range
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopScaleFrom({c.gdk, c.qt, c.dpi}), c.scale)
            << (c.gdk ? *c.gdk : "-") << " " << (c.qt ? *c.qt : "-") << " " << c.dpi;
}

TEST(DenserArt, AnAtlasDrawnAgainDenserKeepsItsSpritesAndTheirSize) {
    Engine engine{FixtureConfig("render")};
    RegisterRenderComponents();
    InstallResources(engine);
    InstallRender(engine, true);
    auto disc = Resources::Get().Load<Sprite>("Sprites/Shapes/Disc");
    ASSERT_TRUE(disc);
    const Texture* texture = disc->GetTexture().get();
    const int width = texture->Width();
    const unsigned version = texture->Version();
    ASSERT_EQ(disc->Rect().width, 40);

    // A window that grew denser than it opened.
    SpriteAtlas::RedrawAll(2);
    EXPECT_EQ(disc->GetTexture().get(), texture) << "the same texture, drawn again";
    EXPECT_NE(texture->Version(), version);
    EXPECT_GT(texture->Width(), width);
    EXPECT_EQ(disc->Rect().width, 80);
    EXPECT_EQ(disc->PixelSize(), glm::vec2(40.0f, 40.0f));
    const RectInt& r = disc->Rect();
    EXPECT_TRUE(Near(texture->PixelAt(r.x + 40, r.y + 40), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(texture->PixelAt(r.x + 40, r.y + 8), Color32{0, 0, 255, 255}));
    // Never back down to less.
    SpriteAtlas::RedrawAll(1);
    EXPECT_EQ(disc->Rect().width, 80);
}
