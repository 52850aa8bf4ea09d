/*
 * Draws small scenes through the render module and checks the order of the renderers, the pixels
 * on the canvas and the frame's statistics. The fixture supplies one camera with a known scale and
 * background, so expected pixels can be worked out by hand from world positions. Tests set up
 * nodes first, then draw a frame and read its results; a later change shows only once another
 * frame is drawn. The last test needs no scene and sorts OpenGL renderer names into software and
 * GPU.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Instantiate.h"

using namespace engine;

namespace {

// Draws a rectangle in logical pixels over everything the cameras drew.
struct Overlay : ComponentT<Overlay, Renderer> {
    PixelRect rect;
    glm::vec4 color{1.0f};
    bool IsScreenSpace() const override { return true; }
    void Draw(DrawContext& context) override {
        // The identity transform leaves rect in logical pixels, with (x, y) its bottom-left
        // corner; a null texture gives a plain fill.
        context.DrawQuad(nullptr, glm::mat4(1.0f), {rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0, 0},
                         {1, 1}, color);
    }
};

}  // namespace

class DrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Node* node = Node::Create("Camera");
        node->SetPosition({0, 0, -10});
        camera = node->AddComponent<Camera>();
        // With the camera at the origin in x and y, world (x, y) lands on pixel (640 + 100x, 360 +
        // 100y), from which the sample points below follow.
        camera->SetOrthographicSize(3.6f);  // 100 pixels a unit, like the sprites
        camera->SetBackgroundColor(ToColor(Color32{16, 32, 48, 255}));
    }
    SpriteRenderer* AddSprite(const char* name, glm::vec3 at, const char* sprite = "Sprites/Shapes/Square") {
        Node* node = Node::Create(name);
        node->SetPosition(at);
        auto* renderer = node->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Resources::Get().Load<Sprite>(sprite));
        return renderer;
    }
    Camera* camera = nullptr;
};

TEST_F(DrawTest, DrawsInSortingLayerOrderDepthAndCreationOrder) {
    auto add = [this](const char* name, const char* layer, int order, float z) {
        SpriteRenderer* r = AddSprite(name, {0, 0, z});
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    };
    SpriteRenderer* front = add("front", "Front", 0, 0);
    SpriteRenderer* back = add("back", "Background", 5, 0);
    SpriteRenderer* near = add("near", "Default", 2, 0);
    SpriteRenderer* far = add("far", "Default", 2, 1);
    SpriteRenderer* low = add("low", "Default", -1, 0);
    SpriteRenderer* later = add("later", "Default", 2, 0);
    SpriteRenderer* off = add("off", "Units", 0, 0);
    off->SetEnabled(false);
    SpriteRenderer* hidden = add("hidden", "Units", 0, 0);
    hidden->GetNode()->SetLayer(8);
    // Clears bit 8 alone, so this camera passes over nodes on layer 8, here the one of hidden.
    camera->SetCullingMask(~(1u << 8));
    render->DrawFrame();
    // The layer outweighs the order: back goes first despite its 5. Within Default, low has the
    // smallest order; far precedes near because z 1 is farther from the camera at z -10; near
    // precedes later, equal in all else, because it was created first.
    const std::vector<Renderer*> expected{back, low, far, near, later, front};
    EXPECT_EQ(render->LastDrawOrder(), expected);

    // Order changes take effect on the next frame; a re-enabled renderer keeps its place.
    near->SetSortingOrder(-2);
    off->SetEnabled(true);
    render->DrawFrame();
    // near moves ahead of low, since -2 is below -1; off appears in Units, between Default and
    // Front; hidden stays masked out.
    const std::vector<Renderer*> reordered{back, near, low, far, later, off, front};
    EXPECT_EQ(render->LastDrawOrder(), reordered);
}

TEST_F(DrawTest, UnknownSortingLayerFallsBackToDefaultWithOneWarning) {
    // Emptied first, so that the count below holds only warnings from this test.
    Log::ClearCapture();
    SpriteRenderer* a = AddSprite("a", {});
    SpriteRenderer* b = AddSprite("b", {});
    a->SetSortingLayerName("Nowhere Layer");
    b->SetSortingLayerName("Nowhere Layer");
    EXPECT_EQ(a->SortingLayerName(), "Default");
    EXPECT_EQ(b->SortingLayerID(), 1) << "Default is second in the fixture's list";
    std::size_t warnings = 0;
    for (const LogEntry& entry : Log::Captured())
        if (entry.level == LogLevel::Warning && entry.text.find("Nowhere Layer") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(DrawTest, PutsPixelsWhereTheCameraSeesThemLaterOnTop) {
    SpriteRenderer* red = AddSprite("red", {1, 1, 0});
    red->SetColor({1, 0, 0, 1});
    // Its node stands 5 pixels to the right of red's, so pixel 732 still shows red alone while 745
    // lies under both.
    SpriteRenderer* green = AddSprite("green", {1.05f, 1, 0});
    green->SetColor({0, 1, 0, 1});
    green->SetSortingOrder(1);
    AddSprite("ramp", {-3, -3, 0}, "Sprites/Shapes/Ramp");
    AddSprite("mirrored", {-3, 2, 0}, "Sprites/Shapes/Ramp")->SetFlipX(true);
    Node* mesh = Node::Create("mesh");
    mesh->SetPosition({-2, -2, 0});
    auto* triangle = mesh->AddComponent<MeshRenderer>();
    // The node puts the red, green and blue corners at pixels (440, 160), (540, 160) and (440,
    // 260). The sample at (442, 162) is beside the red one; (560, 180) is past the green one.
    triangle->Vertices() = {{{0, 0}, {1, 0, 0, 1}}, {{1, 0}, {0, 1, 0, 1}}, {{0, 1}, {0, 0, 1, 1}}};
    triangle->Indices() = {0, 1, 2};
    Overlay* overlay = Node::Create("overlay")->AddComponent<Overlay>();
    overlay->rect = {1200, 650, 40, 40};
    overlay->SetSortingLayerName("Background");
    Overlay* veil = Node::Create("veil")->AddComponent<Overlay>();
    veil->rect = {0, 650, 40, 40};
    // Half white over the background (16, 32, 48) gives (255 + 16) / 2 = 135.5, expected as 136,
    // and likewise 144 and 152.
    veil->color = {1, 1, 1, 0.5f};

    EXPECT_TRUE(Near(CanvasAt(640, 360), {16, 32, 48, 255})) << "the camera's background";
    EXPECT_TRUE(Near(CanvasAt(732, 460), {255, 0, 0, 255})) << CanvasAt(732, 460);
    EXPECT_TRUE(Near(CanvasAt(745, 460), {0, 255, 0, 255})) << "the higher order draws on top";
    EXPECT_TRUE(Near(CanvasAt(752, 460), {0, 255, 0, 255}));
    EXPECT_LT(CanvasAt(342, 65).g, 40) << "the ramp starts dark on the left";
    EXPECT_GT(CanvasAt(342, 565).g, 215) << "flipped, it starts bright";
    const Color32 corner = CanvasAt(442, 162);
    EXPECT_GT(corner.r, 180) << "near its red vertex the triangle is red: " << corner;
    EXPECT_TRUE(Near(CanvasAt(560, 180), {16, 32, 48, 255})) << "outside the triangle";
    EXPECT_TRUE(Near(CanvasAt(1220, 670), {255, 255, 255, 255})) << "screen space draws over the world";
    EXPECT_TRUE(Near(CanvasAt(20, 670), {136, 144, 152, 255})) << "translucent triangles blend: " << CanvasAt(20, 670);
    EXPECT_EQ(render->Stats().renderers, 7);
}

TEST_F(DrawTest, ACrowdOfMeshesGoesOutInBoundedBatchesWithEveryTriangle) {
    // Three meshes of 8100 vertices each (a grid of small quads over one unit): more
    // than one batch holds, so the third starts a batch of its own.
    const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // 45 * 45 quads of 4 vertices make 8100, so two meshes hold 16200 and three 24300. The grids
    // are 100 pixels wide and start 250 apart, so none covers another.
    constexpr int kSide = 45;
    for (int m = 0; m < 3; ++m) {
        Node* node = Node::Create("grid");
        node->SetPosition({-4.0f + 2.5f * static_cast<float>(m), 0, 0});
        auto* mesh = node->AddComponent<MeshRenderer>();
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) {
                // Indices count from the start of their own mesh: the second quad has base 4 and
                // adds 4, 5, 6, 4, 6, 7. Every mesh starts again at 0, so meshes joined in one
                // batch need their indices shifted, and a wrong shift could show in the colours
                // sampled below.
                const int base = static_cast<int>(mesh->Vertices().size());
                const float x0 = static_cast<float>(column) / kSide, y0 = static_cast<float>(row) / kSide;
                const float x1 = x0 + 1.0f / kSide, y1 = y0 + 1.0f / kSide;
                for (glm::vec2 corner : {glm::vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
                    mesh->Vertices().push_back({corner, colors[m]});
                mesh->Indices().insert(mesh->Indices().end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
    }
    const Color32 shown[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int m = 0; m < 3; ++m)
        for (int corner = 0; corner < 2; ++corner) {
            // Near two opposite corners of each grid, so that every part of each mesh shows.
            const int x = 640 + (-400 + 250 * m) + (corner ? 95 : 5), y = 360 + (corner ? 95 : 5);
            EXPECT_TRUE(Near(CanvasAt(x, y), shown[m])) << "mesh " << m << " at " << x << ", " << y << ": " << CanvasAt(x, y);
        }
    // 3 * 2025 * 2 = 12150 triangles, summed over the batches. The statistics belong to a drawn
    // frame, so they are read after the samples.
    EXPECT_EQ(render->Stats().triangles, 3 * kSide * kSide * 2);
    EXPECT_GE(render->Stats().drawCalls, 2);
}

TEST_F(DrawTest, TemplatesConfigureCameraAndRenderers) {
    // The fixture's camera steps aside, so that Main and the picture come from the template's own.
    camera->SetEnabled(false);
    Node* stage = Instantiate("Prefab/Stage");
    ASSERT_NE(stage, nullptr);
    Camera* main = Camera::Main();
    ASSERT_EQ(main, stage->Find("Camera")->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(main->OrthographicSize(), 3.0f);
    auto* coin = stage->Find("Coin")->GetComponent<SpriteRenderer>();
    ASSERT_NE(coin->GetSprite(), nullptr);
    EXPECT_EQ(coin->SortingLayerName(), "Units");
    EXPECT_EQ(coin->SortingOrder(), 4);
    EXPECT_TRUE(coin->FlipX());
    EXPECT_EQ(stage->Find("Tri")->GetComponent<MeshRenderer>()->Vertices().size(), 3u);
    EXPECT_EQ(stage->Find("Label")->GetComponent<TextRenderer>()->Text(), "Hi");

    EXPECT_TRUE(Near(CanvasAt(640, 360), {255, 0, 0, 255})) << "the coin sits under the camera: " << CanvasAt(640, 360);
    // At size 3.0 a unit is 720 / 6 = 120 pixels, so this point is a third of a unit from the
    // view's centre.
    EXPECT_TRUE(Near(CanvasAt(640 + 40, 360), {16, 32, 48, 255})) << "beyond the disc, the template's background";
}

TEST(WindowRendererTest, SoftwareOpenGlIsToldFromAGpu) {
    // The last spelling requires a match that ignores case.
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                                 "Software Rasterizer", "LLVMPIPE"})
        EXPECT_TRUE(engine::IsSoftwareGlRenderer(software)) << software;
    // The first name also holds LLVM and the second Mesa, as software names above do, so neither
    // word alone may decide. An empty name counts as not software.
    for (const char* gpu : {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                            "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""})
        EXPECT_FALSE(engine::IsSoftwareGlRenderer(gpu)) << gpu;
}
