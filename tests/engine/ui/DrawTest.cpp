#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScreenPixelate.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

float Area(const std::vector<MeshVertex>& v, const std::vector<int>& idx) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

const Color32 kBlack{0, 0, 0, 255};

// A graphic whose drawing fails.
class ThrowingGraphic : public ComponentT<ThrowingGraphic, Graphic> {
public:
    void DrawGraphic(DrawContext&, const glm::mat4&) override { throw std::runtime_error("cannot draw"); }
};
const Color32 kRed{255, 0, 0, 255};

}  // namespace

class UiDrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiDrawTest, FilledImageGeometryCoversTheFilledShare) {
    Image* image = MakeImage("Bar", canvas->GetNode(), {0, 0}, {200, 100});
    image->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});  // local rect (-100, -50) to (100, 50)
    image->SetSprite(Resources::Get().Load<Sprite>("Sprites/Ui/Red"));
    image->SetType(Image::Type::Filled);
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, 0.3f}, {FillMethod::Horizontal, 1, 0.3f, 0.3f},
        {FillMethod::Vertical, 0, 0.75f, 0.75f}, {FillMethod::Vertical, 1, 0.0f, 0.0f},
        {FillMethod::Radial360, 2, 0.125f, 0.125f}, {FillMethod::Radial360, 0, 0.25f, 0.25f},
        {FillMethod::Radial360, 3, 0.5f, 0.5f}, {FillMethod::Radial360, 1, 1.0f, 1.0f},
        {FillMethod::Horizontal, 0, 1.7f, 1.0f},  // kept within 0-1
    };
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        vertices.clear();
        indices.clear();
        image->BuildGeometry(vertices, indices);
        EXPECT_NEAR(Area(vertices, indices), 20000.0f * c.share, 1.0f)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }

    // A horizontal fill from the right cuts both the quad and the sprite's texture.
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    vertices.clear();
    indices.clear();
    image->BuildGeometry(vertices, indices);
    const Sprite& sprite = *image->GetSprite();
    const float cut = sprite.UvBottomRight().x - (sprite.UvBottomRight().x - sprite.UvTopLeft().x) * 0.25f;
    for (const MeshVertex& v : vertices) {
        EXPECT_GE(v.position.x, 50.0f - 1e-3f);
        if (v.position.x < 51.0f) {
            EXPECT_NEAR(v.uv.x, cut, 1e-5f);
        }
    }

    // An eighth of a clockwise sweep from the top ends in the top-right corner.
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(2);
    image->SetFillAmount(0.125f);
    vertices.clear();
    indices.clear();
    image->BuildGeometry(vertices, indices);
    EXPECT_EQ(vertices.back().position, glm::vec2(100, 50));
    image->SetFillClockwise(false);
    vertices.clear();
    indices.clear();
    image->BuildGeometry(vertices, indices);
    EXPECT_EQ(vertices.back().position, glm::vec2(-100, 50)) << "counter-clockwise it ends top-left";
}

TEST_F(UiDrawTest, FilledImagesDrawOnlyTheirFilledPart) {
    auto sprite = Resources::Get().Load<Sprite>("Sprites/Ui/Red");
    Image* bar = MakeImage("Bar", canvas->GetNode(), {100, 100}, {200, 100});
    bar->SetSprite(sprite);
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.5f);
    Image* dial = MakeImage("Dial", canvas->GetNode(), {400, 100}, {200, 100});
    dial->SetSprite(sprite);
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillAmount(0.25f);
    Image* tinted = MakeImage("Tinted", canvas->GetNode(), {700, 100}, {50, 50}, {0, 0, 1, 1});
    engine.StepFrames(1);

    EXPECT_TRUE(Same(CanvasAt(150, 150), kRed));
    EXPECT_TRUE(Same(CanvasAt(190, 150), kRed));
    EXPECT_TRUE(Same(CanvasAt(210, 150), kBlack)) << CanvasAt(210, 150);
    EXPECT_TRUE(Same(CanvasAt(550, 175), kRed)) << "the top-right quarter of the dial";
    EXPECT_TRUE(Same(CanvasAt(450, 175), kBlack));
    EXPECT_TRUE(Same(CanvasAt(550, 125), kBlack));
    EXPECT_TRUE(Same(CanvasAt(725, 125), {0, 0, 255, 255})) << "an image without a sprite is its colour";

    tinted->SetTintColor({1, 1, 1, 0.5f});
    bar->SetFillAmount(1.0f);
    Redraw();
    EXPECT_TRUE(Same(CanvasAt(725, 125), {0, 0, 128, 255}, 4)) << "the tint's alpha blends it: " << CanvasAt(725, 125);
    EXPECT_TRUE(Same(CanvasAt(290, 150), kRed));
}

TEST_F(UiDrawTest, NativeSizeAndPreserveAspect) {
    Image* image = MakeImage("Icon", canvas->GetNode(), {0, 0}, {10, 10});
    image->SetSprite(Resources::Get().Load<Sprite>("Sprites/Ui/Dense"));
    image->SetNativeSize();
    EXPECT_EQ(image->GetComponent<RectTransform>()->Rect().Size(), glm::vec2(20, 10))
        << "40 x 20 pixels at 200 pixels per unit show at half size";
    image->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    const UiRect drawn = image->DrawnRect();
    EXPECT_EQ(drawn.min, glm::vec2(0, 0)) << "the pivot (bottom-left) keeps its place";
    EXPECT_EQ(drawn.max, glm::vec2(100, 50));
}

TEST_F(UiDrawTest, MaskClipsDrawingToItsRectangle) {
    Image* view = MakeImage("View", canvas->GetNode(), {100, 300}, {100, 100}, {0, 1, 0, 1});
    view->GetNode()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImage("Wide", view->GetNode(), {0, 25}, {400, 50}, {1, 0, 0, 1});
    engine.StepFrames(1);
    EXPECT_TRUE(Same(CanvasAt(150, 350), kRed));
    EXPECT_TRUE(Same(CanvasAt(250, 350), kBlack)) << "the child is cut at the mask's edge";
    EXPECT_TRUE(Same(CanvasAt(150, 310), kBlack)) << "the mask's own graphic is hidden";
}

TEST_F(UiDrawTest, TextAlignsTruncatesAndRasterisesOnlyWhenChanged) {
    RectTransform* box = MakeRect("Box", canvas->GetNode(), {0, 0}, {100, 400}, {300, 100});
    auto* label = box->GetNode()->AddComponent<Text>();
    label->SetText("Hi");
    label->SetFontSize(20);
    label->SetAlignment(TextAnchor::LowerRight);
    UiRect drawn = label->DrawnRect();
    EXPECT_NEAR(drawn.max.x, 300.0f, 1e-3f);
    EXPECT_NEAR(drawn.min.y, 0.0f, 1e-3f);
    label->SetAlignment(TextAnchor::UpperLeft);
    drawn = label->DrawnRect();
    EXPECT_NEAR(drawn.min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(drawn.max.y, 100.0f, 1e-3f);
    label->SetAlignment(TextAnchor::MiddleCenter);
    drawn = label->DrawnRect();
    EXPECT_NEAR(drawn.Center().x, 150.0f, 0.5f);
    EXPECT_NEAR(drawn.Center().y, 50.0f, 0.5f);

    label->SetText("one\ntwo\nthree\nfour\nfive");
    const float lineHeight = label->BlockSize().y / 5.0f;
    box->SetSizeDelta({300, lineHeight * 2.5f});
    EXPECT_EQ(label->VisibleLineCount(), 2) << "only whole lines that fit are shown";
    label->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    EXPECT_EQ(label->VisibleLineCount(), 5);

    label->SetText("a long sentence that cannot fit on one line of this box");
    EXPECT_GT(label->Rasterized().LineCount(), 1) << "wraps at the box's width";
    label->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(label->Rasterized().LineCount(), 1);
    EXPECT_GT(label->BlockSize().x, 300.0f);

    const int before = label->Rasterized().RenderCount();
    engine.StepFrames(3);
    render->DrawFrame();
    render->DrawFrame();
    EXPECT_EQ(label->Rasterized().RenderCount(), before) << "nothing changed, nothing rasterised";
    label->SetColor({1, 0, 0, 1});
    render->DrawFrame();
    EXPECT_EQ(label->Rasterized().RenderCount(), before) << "a colour is a tint";

    // On a larger screen the canvas scales up and the text is rasterised at the new size.
    canvas->GetNode()->AddComponent<CanvasScaler>();
    ui->SetScreenSize({2560, 1440});
    engine.StepFrames(1);
    EXPECT_EQ(label->Rasterized().RenderCount(), before + 1);
    EXPECT_EQ(label->Rasterized().Style().size, 40);
    ui->SetScreenSize({1280, 720});
}

TEST_F(UiDrawTest, ChineseAndLatinTextDraws) {
    RectTransform* box = MakeRect("Box", canvas->GetNode(), {0, 0}, {100, 400}, {300, 100});
    auto* label = box->GetNode()->AddComponent<Text>();
    label->SetText("购买 Buy");
    label->SetFontSize(40);
    label->SetAlignment(TextAnchor::MiddleLeft);
    engine.StepFrames(1);
    const UiRect drawn = label->DrawnRect();
    ASSERT_GT(drawn.Width(), 60.0f);
    int lit = 0;
    for (int x = 100; x < 100 + static_cast<int>(drawn.Width()); ++x)
        for (int y = 430; y < 470; ++y) lit += CanvasAt(x, y).r > 128;
    EXPECT_GT(lit, 200) << "glyphs are drawn in white";
}

// A canvas keeps its parent canvas between lookups: every change of the tree must
// reach it — a move under another canvas, a canvas added or destroyed above it.
TEST_F(UiDrawTest, AChildCanvasFollowsTheTreeItsParentCanvasIsIn) {
    engine::Canvas* outer = MakeCanvas("Outer");
    engine::Canvas* other = MakeCanvas("Other");
    engine::Node* middle = engine::Node::Create("Middle", outer->GetNode());
    engine::Node* inner = engine::Node::Create("Inner", middle);
    auto* canvas = inner->AddComponent<engine::Canvas>();
    EXPECT_EQ(canvas->ParentCanvas(), outer);

    inner->SetParent(other->GetNode());
    EXPECT_EQ(canvas->ParentCanvas(), other);
    EXPECT_FALSE(canvas->IsSeparate());

    inner->SetParent(middle);
    auto* between = middle->AddComponent<engine::Canvas>();
    EXPECT_EQ(canvas->ParentCanvas(), between);
    EXPECT_EQ(canvas->RootCanvas(), outer);

    engine::Component::Destroy(between);
    EXPECT_EQ(canvas->ParentCanvas(), outer);
    engine.StepFrames(1);
    EXPECT_EQ(canvas->ParentCanvas(), outer);

    engine::Component::Destroy(outer);
    engine.StepFrames(1);
    EXPECT_EQ(canvas->ParentCanvas(), nullptr);
    EXPECT_TRUE(canvas->IsRootCanvas());
}

// The picture under a pixelate graphic is drawn small (one mean colour a block,
// blocks from the top-left) and scaled back up with nearest sampling; what is drawn
// after it stays sharp.
TEST_F(UiDrawTest, PixelateTurnsWhatIsBelowItIntoBlocksOfItsMeanColours) {
    MakeImage("Red", canvas->GetNode(), {0, 0}, {12, 16}, {1, 0, 0, 1});
    MakeImage("Blue", canvas->GetNode(), {12, 0}, {12, 16}, {0, 0, 1, 1});
    RectTransform* cover = MakeRect("Pixelate", canvas->GetNode(), {0, 0}, {0, 0}, {1280, 720});
    auto* pixelate = cover->GetNode()->AddComponent<ScreenPixelate>();
    MakeImage("After", canvas->GetNode(), {100, 0}, {2, 16}, {0, 1, 0, 1});
    engine.StepFrames(1);

    const Color32 kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kPurple{128, 0, 128, 255};
    EXPECT_TRUE(Same(CanvasAt(11, 4), kRed)) << "block size 1 leaves the picture as it is";
    EXPECT_TRUE(Same(CanvasAt(12, 4), kBlue));

    pixelate->SetBlockSize(8.0f);
    Redraw();
    EXPECT_TRUE(Same(CanvasAt(2, 4), kRed));
    // The block from x 8 to 15 is half red, half blue: every one of its pixels is their mean.
    EXPECT_TRUE(Same(CanvasAt(8, 4), kPurple)) << CanvasAt(8, 4);
    EXPECT_TRUE(Same(CanvasAt(15, 1), kPurple)) << CanvasAt(15, 1);
    EXPECT_TRUE(Same(CanvasAt(20, 4), kBlue));
    // Above the stripes (y 16 up) the blocks are black; the block row 16-23 holds none of them.
    EXPECT_TRUE(Same(CanvasAt(4, 17), kBlack));
    EXPECT_TRUE(Same(CanvasAt(100, 4), kGreen)) << "what is drawn after the pixelation stays sharp";
    EXPECT_TRUE(Same(CanvasAt(102, 4), kBlack));
}

// A sprite shown upright at another whole-pixel size is drawn from a copy resampled
// to that size once the size has held; the copy follows the sprite's pixels, belongs
// to its own image when the image is copied, and a size that keeps changing is
// stretched as before. Each frame must show the same picture either way.
TEST_F(UiDrawTest, AStretchedSpriteShowsTheSamePictureThroughItsResampledCopy) {
    auto texture = std::make_shared<Texture>(4, 2);
    auto paint = [&](Color32 left) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? left : Color32{0, 0, 255, 255});
        texture->MarkDirty();
    };
    paint(kRed);
    Image* image = MakeImage("Stretched", canvas->GetNode(), {100, 100}, {200, 100});
    image->SetSprite(Sprite::WholeTexture(texture));
    auto expectHalves = [&](Color32 left, const char* when) {
        Redraw();
        EXPECT_TRUE(Same(CanvasAt(120, 150), left)) << when << ": " << CanvasAt(120, 150);
        EXPECT_TRUE(Same(CanvasAt(280, 150), {0, 0, 255, 255})) << when << ": " << CanvasAt(280, 150);
        EXPECT_TRUE(Same(CanvasAt(320, 150), kBlack)) << when << ": nothing past the rectangle";
    };
    for (const char* when : {"first draw, stretched", "second draw, resampled", "third draw"}) {
        engine.StepFrames(1);
        expectHalves(kRed, when);
    }
    paint({0, 255, 0, 255});
    engine.StepFrames(1);
    expectHalves({0, 255, 0, 255}, "after the sprite's pixels changed");

    // A copy of the image with a sprite of its own keeps its own picture.
    Node* copy = Instantiate(*image->GetNode(), canvas->GetNode());
    auto other = std::make_shared<Texture>(1, 1);
    other->SetPixel(0, 0, {255, 255, 0, 255});
    copy->GetComponent<Image>()->SetSprite(Sprite::WholeTexture(other));
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({100, 300});
    for (int frame = 0; frame < 3; ++frame) engine.StepFrames(1);
    expectHalves({0, 255, 0, 255}, "beside a copy with another sprite");
    EXPECT_TRUE(Same(CanvasAt(200, 350), {255, 255, 0, 255})) << CanvasAt(200, 350);

    // Growing every frame: stretched each time, at each frame's own size.
    for (int frame = 1; frame <= 3; ++frame) {
        image->GetComponent<RectTransform>()->SetSizeDelta({200.0f + 10.0f * frame, 100});
        engine.StepFrames(1);
        Redraw();
        EXPECT_TRUE(Same(CanvasAt(305 + 10 * frame - 10, 150), {0, 0, 255, 255})) << frame;
        EXPECT_TRUE(Same(CanvasAt(302 + 10 * frame, 150), kBlack)) << frame;
    }
}

// Upright pictures at sizes that are not whole pixels, with steady colours and
// alphas, are drawn through copies once those have held for two draws: resampled
// to the whole pixels the renderer lands them on and with the colour baked in. The
// frame must look as the renderer's own stretched, tinted copies made it: the same
// pixels covered, the colours within the blends' rounding.
TEST_F(UiDrawTest, SteadyTintedAndStretchedGraphicsLookTheSameThroughTheirCopies) {
    auto texture = std::make_shared<Texture>(6, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(200 - 60 * y), 180,
                                     static_cast<std::uint8_t>(x == 5 ? 120 : 255)});
    MakeImage("Ground", canvas->GetNode(), {0, 0}, {1280, 720}, {0.3f, 0.5f, 0.2f, 1.0f});
    struct Case {
        glm::vec2 position, size;
        glm::vec4 color;
    };
    const Case cases[] = {
        {{100.4f, 100.3f}, {57.86f, 7.71f}, glm::vec4(1.0f)},            // stretched only
        {{200.0f, 100.0f}, {6.0f, 3.0f}, {1.0f, 0.35f, 0.28f, 1.0f}},     // tinted only
        {{300.7f, 100.2f}, {75.86f, 45.0f}, {1.0f, 0.35f, 0.28f, 0.6f}},  // both, and translucent
    };
    for (const Case& c : cases) {
        Image* image = MakeImage("Picture", canvas->GetNode(), c.position, c.size, c.color);
        image->SetSprite(Sprite::WholeTexture(texture));
    }
    Image* bar = MakeImage("Bar", canvas->GetNode(), {400.3f, 300.6f}, {96.5f, 8.3f}, {0.9f, 0.9f, 0.9f, 1.0f});
    bar->SetSprite(Sprite::WholeTexture(texture));
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.63f);
    auto* label = MakeRect("Label", canvas->GetNode(), {0, 0}, {500, 400}, {200, 60})->GetNode()->AddComponent<Text>();
    label->SetText("1234");
    label->SetFontSize(30);
    label->SetColor({1.0f, 0.35f, 0.28f, 0.9f});

    auto frame = [&] {
        engine.StepFrames(1);
        Redraw();
        CanvasAt(0, 0);
        return pixels;
    };
    auto expectLooksAlike = [](const std::vector<std::uint8_t>& copied, const std::vector<std::uint8_t>& drawn,
                               const char* when) {
        ASSERT_EQ(copied.size(), drawn.size());
        int worst = 0, moved = 0;
        // The colours; the canvas's own alpha is never shown.
        for (std::size_t i = 0; i < copied.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(copied[i] - drawn[i]));
        // Each pixel shows the ground in both frames or in neither.
        for (std::size_t i = 0; i < copied.size(); i += 4)
            moved += (std::equal(&copied[i], &copied[i] + 3, &drawn[0]) !=
                      std::equal(&drawn[i], &drawn[i] + 3, &drawn[0]));
        EXPECT_EQ(moved, 0) << when;
        // The plain blend rounds a little otherwise than the modulating one.
        EXPECT_LE(worst, 2) << when;
    };
    const std::vector<std::uint8_t> stretched = frame();
    frame();
    expectLooksAlike(frame(), stretched, "through the copies");
    const std::vector<std::uint8_t> copied = frame();
    expectLooksAlike(copied, stretched, "a frame later");

    // A new colour and a new text show at once, and their copies follow them.
    label->SetText("987");
    label->SetColor({0.2f, 0.9f, 1.0f, 0.7f});
    bar->SetColor({1.0f, 0.2f, 0.2f, 1.0f});
    const std::vector<std::uint8_t> changed = frame();
    int differs = 0;
    for (std::size_t i = 0; i < changed.size(); ++i) differs += changed[i] != copied[i];
    EXPECT_GT(differs, 500) << "the change shows on its first frame";
    frame();
    expectLooksAlike(frame(), changed, "after the change, through the new copies");
    // Nothing drawn past each picture's rectangle.
    EXPECT_TRUE(Same(CanvasAt(100 + 58, 103), {76, 128, 51, 255})) << CanvasAt(158, 103);
    EXPECT_TRUE(Same(CanvasAt(300 + 76, 120), {76, 128, 51, 255})) << CanvasAt(376, 120);
}

// A sprite cut from an atlas at a row whose texture coordinate is a hair short of
// its texel in float (7 / 23 * 23 < 7), shown untinted at its own size: the copy
// takes the sprite's own rows, not the row above it and not one row less.
TEST_F(UiDrawTest, AnAtlasSpriteAtItsOwnSizeShowsItsOwnRows) {
    auto atlas = std::make_shared<Texture>(4, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 4; ++x)
            atlas->SetPixel(x, y, y < 7 ? kRed : y < 11 ? Color32{0, 255, 0, 255} : Color32{0, 0, 255, 255});
    atlas->MarkDirty();
    Image* image = MakeImage("FromAtlas", canvas->GetNode(), {100, 100}, {4, 4});
    image->SetSprite(std::make_shared<Sprite>(atlas, RectInt{0, 7, 4, 4}));
    for (const char* when : {"first draw", "second draw"}) {
        engine.StepFrames(1);
        Redraw();
        for (int y = 100; y < 104; ++y)
            EXPECT_TRUE(Same(CanvasAt(101, y), {0, 255, 0, 255})) << when << ", row " << y << ": " << CanvasAt(101, y);
        EXPECT_TRUE(Same(CanvasAt(101, 104), kBlack)) << when << ": nothing above the picture";
    }
}

// A group of layers under a DrawCache is drawn as one flattened picture once its
// copies have held for a frame, and looks exactly as its layers did: colours to the
// bit (the canvas's alpha is never shown). A change shows at once, layer by layer;
// a group whose translucent layers overlap over nothing opaque, or with a draw that
// is not a copy, is drawn as it is.
TEST_F(UiDrawTest, ACachedGroupLooksAsItsLayersDid) {
    auto texture = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(250 - 30 * y), 90,
                                     static_cast<std::uint8_t>(x == 0 ? 0 : x < 3 ? 70 + 60 * y % 180 : 255)});
    texture->MarkDirty();
    auto glow = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) glow->SetPixel(x, y, {250, 240, 30, static_cast<std::uint8_t>(20 + 25 * x)});
    glow->MarkDirty();
    MakeImage("Ground", canvas->GetNode(), {0, 0}, {1280, 720}, {0.3f, 0.5f, 0.2f, 1.0f});
    Node* group = MakeRect("Group", canvas->GetNode(), {0, 0}, {100, 100}, {200, 200})->GetNode();
    auto* cache = group->AddComponent<DrawCache>();
    auto layer = [&](const char* name, Node* parent, glm::vec2 at, glm::vec2 size, std::shared_ptr<Texture> picture) {
        Image* image = MakeImage(name, parent, at, size);
        image->SetSprite(Sprite::WholeTexture(std::move(picture)));
        return image;
    };
    layer("Frame", group, {0, 0}, {120, 120}, texture);
    Image* glowing = layer("Glow", group, {60, 60}, {100, 100}, glow);  // half over the frame, half over the ground
    layer("Badge", glowing->GetNode(), {10, 10}, {8, 8}, texture);

    auto frame = [&] {
        engine.StepFrames(1);
        Redraw();
        CanvasAt(0, 0);
        return pixels;
    };
    auto colours = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differ += i % 4 != 3 && a[i] != b[i];
        return differ;
    };
    // The first frame stretches the frame's picture (its resampled copy comes next);
    // the first frame with a list of copies draws them.
    frame();
    const std::vector<std::uint8_t> layered = frame();
    EXPECT_FALSE(cache->DrewFlattened());
    const std::vector<std::uint8_t> flattened = frame();
    EXPECT_TRUE(cache->DrewFlattened());
    EXPECT_EQ(colours(flattened, layered), 0);

    // A new colour shows on its first frame, layer by layer (the renderer tints it,
    // then its tinted copy comes), then flattened again.
    glowing->SetColor({0.4f, 0.8f, 1.0f, 0.8f});
    EXPECT_GT(colours(frame(), flattened), 500);
    EXPECT_FALSE(cache->DrewFlattened());
    const std::vector<std::uint8_t> changed = frame();
    EXPECT_FALSE(cache->DrewFlattened());
    std::vector<std::uint8_t> later = frame();
    EXPECT_TRUE(cache->DrewFlattened());
    EXPECT_EQ(colours(later, changed), 0);

    // Two translucent layers over the ground with nothing opaque below: layer by layer.
    layer("Haze", group, {150, 150}, {40, 40}, glow);
    std::vector<std::uint8_t> hazy;
    for (int i = 0; i < 4; ++i) hazy = frame();
    EXPECT_FALSE(cache->DrewFlattened());
    EXPECT_GT(colours(hazy, later), 100) << "the haze shows";

    // A turned layer is drawn as a mesh: the group draws as it is, in its order.
    group->Find("Haze")->SetActive(false);
    Image* turned = layer("Turned", group, {20, 20}, {30, 30}, texture);
    turned->GetNode()->SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
    std::vector<std::uint8_t> drawn;
    for (int i = 0; i < 4; ++i) drawn = frame();
    EXPECT_FALSE(cache->DrewFlattened());
    cache->SetEnabled(false);
    EXPECT_EQ(colours(frame(), drawn), 0) << "the same frame without the cache";
}

// A group whose drawing fails stops keeping copies: what the frame draws after it
// (another canvas) still shows.
TEST_F(UiDrawTest, ACachedGroupThatFailsToDrawKeepsNothingOfWhatFollows) {
    auto white = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white->SetPixel(x, y, {255, 255, 255, 255});
    white->MarkDirty();
    Node* group = MakeRect("Group", canvas->GetNode(), {0, 0}, {100, 100}, {50, 50})->GetNode();
    group->AddComponent<DrawCache>();
    MakeImage("Before", group, {0, 0}, {4, 4})->SetSprite(Sprite::WholeTexture(white));
    MakeRect("Broken", group, {0, 0}, {10, 10}, {4, 4})->GetNode()->AddComponent<ThrowingGraphic>();
    Canvas* above = MakeCanvas("Above", 5);
    MakeImage("After", above->GetNode(), {300, 300}, {4, 4})->SetSprite(Sprite::WholeTexture(white));
    for (int frame = 0; frame < 3; ++frame) {
        engine.StepFrames(1);
        Redraw();
        EXPECT_TRUE(Same(CanvasAt(301, 301), {255, 255, 255, 255})) << frame << ": " << CanvasAt(301, 301);
    }
}
