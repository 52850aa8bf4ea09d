// Triangles drawn straight into the software canvas against SDL's own triangles:
// the same picture for turned, scaled, mirrored, cut, tinted and translucent
// shapes, textured and plain.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "tests/engine/render/SoftwareCanvas.h"

using namespace engine;

namespace {

// The product acts on a point from right to left: scale, then turn, then shift. Placed(520, 420,
// 90, 2, 2) scales the corner (30.5, 11.5) to (61, 23), turns it to (-23, 61) and puts it at (497,
// 481).
glm::mat4 Placed(float x, float y, float degrees, float scaleX, float scaleY) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0.0f));
    m = glm::rotate(m, glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::scale(m, glm::vec3(scaleX, scaleY, 1.0f));
}

struct Shape {
    const char* what;
    bool textured;
    glm::mat4 toWorld;
    // Used only without a gradient; with one, DrawShape takes its four fixed corner colours
    // instead.
    glm::vec4 tint{1.0f};
    bool gradient = false;  // each corner its own colour
    bool clipped = false;
};

// A 61 x 23 quad centred on its node, with its corners' colours.
void DrawShape(DrawContext& context, const Texture* texture, const Shape& shape) {
    const glm::vec4 plain = shape.tint;
    const bool g = shape.gradient;
    // Logical y points up while texture rows run down, so the corners at y = 11.5 take v = 0. The
    // half sizes end in .5: an unscaled upright quad centred on (1100.5, 420.5) spans x 1070 to
    // 1131 and y 409 to 432, with its edges on whole pixels.
    const MeshVertex quad[4] = {
        {{-30.5f, 11.5f}, g ? glm::vec4(1.0f, 0.2f, 0.4f, 0.9f) : plain, {0.0f, 0.0f}},
        {{30.5f, 11.5f}, g ? glm::vec4(0.1f, 1.0f, 0.5f, 0.3f) : plain, {1.0f, 0.0f}},
        {{30.5f, -11.5f}, g ? glm::vec4(0.6f, 0.6f, 1.0f, 1.0f) : plain, {1.0f, 1.0f}},
        {{-30.5f, -11.5f}, g ? glm::vec4(1.0f, 1.0f, 1.0f, 0.0f) : plain, {0.0f, 1.0f}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // The clip spans x 250 to 370 and y 150 to 220. The upright shape at (300, 200), scaled 2.5 by
    // 2, spans 223.75 to 376.25 and 177 to 223, so it loses its left, right and top edges.
    if (shape.clipped) context.PushClip({250, 150, 120, 70});
    context.DrawMesh(texture, shape.toWorld, quad, kQuad);
    if (shape.clipped) context.PopClip();
}

}  // namespace

TEST(CanvasTriangles, ShapesLandAsTheRenderersOwnTriangles) {
    // The order counts, since shapes overlap and translucent ones mix with what lies under them. A
    // single negative scale reverses the corners' winding, and a zero scale leaves no area. The
    // last shape measures 61 * 22 = 1342 by 23 * 33 = 759 pixels, more than the canvas, so it
    // blends over every pixel.
    const Shape shapes[] = {
        {"turned", true, Placed(300, 400, 30, 3, 3)},
        {"a quarter turn", true, Placed(520, 420, 90, 2, 2)},
        {"scaled up", true, Placed(700, 300, 10, 4.3f, 4.3f)},
        {"scaled down", true, Placed(900, 500, 45, 0.4f, 0.4f)},
        {"mirrored", true, Placed(1000, 300, 20, -2, 2)},
        {"upside down", true, Placed(1100, 600, -8, 1.7f, -2.2f)},
        {"off the top-left", true, Placed(10, 710, 15, 3, 3)},
        {"off the bottom-right", true, Placed(1270, 5, -25, 3, 3)},
        {"wholly off", true, Placed(-400, 300, 12, 2, 2)},
        {"tinted", true, Placed(200, 150, 33, 2.5f, 2.5f), {1.0f, 0.35f, 0.12f, 1.0f}},
        {"translucent", true, Placed(420, 180, -12, 2.5f, 2.5f), {1.0f, 1.0f, 1.0f, 0.38f}},
        {"tinted and translucent", true, Placed(640, 120, 64, 2, 2), {0.3f, 0.9f, 1.0f, 0.7f}},
        {"corners of their own colours", true, Placed(850, 140, 5, 3, 3), glm::vec4(1.0f), true},
        {"flat", true, Placed(600, 600, 30, 2, 0)},
        {"cut by the clip", true, Placed(300, 190, 40, 3, 3), glm::vec4(1.0f), false, true},
        {"large, over most of the canvas", true, Placed(640, 360, 3, 22, 30), {1.0f, 1.0f, 1.0f, 0.25f}},
        {"upright and stretched (the renderer's copy)", true, Placed(160, 560, 0, 1.5f, 2)},
        {"turned over the upright one", true, Placed(170, 565, 50, 1.2f, 1.2f)},
        {"upright, stretched, tinted and translucent", true, Placed(760.5f, 420.5f, 0, 2.4f, 1.6f), {0.8f, 0.4f, 1.0f, 0.6f}},
        {"upright, stretched down", true, Placed(880.25f, 430.75f, 0, 0.7f, 0.55f)},
        {"upright, stretched, cut by the clip", true, Placed(300, 200, 0, 2.5f, 2), glm::vec4(1.0f), false, true},
        {"upright, stretched, off the left", true, Placed(20, 400, 0, 2.5f, 2)},
        {"upright, texel for pixel", true, Placed(1100.5f, 420.5f, 0, 1, 1)},
        {"upright, tinted and translucent, over the last", true, Placed(1110.5f, 430.5f, 0, 1, 1), {0.8f, 0.4f, 1.0f, 0.6f}},
        {"upright, cut by the clip", true, Placed(330.5f, 250.5f, 0, 1, 1), glm::vec4(1.0f), false, true},
        {"upright, off the left", true, Placed(10.5f, 300.5f, 0, 1, 1), {1.0f, 1.0f, 1.0f, 0.5f}},
        {"plain", false, Placed(480, 560, 22, 2, 2), {0.9f, 0.5f, 0.1f, 1.0f}},
        {"plain, translucent", false, Placed(520, 540, -35, 2.5f, 2), {0.2f, 0.4f, 0.9f, 0.45f}},
        {"plain, corners of their own colours", false, Placed(760, 560, 12, 3, 3), glm::vec4(1.0f), true},
        {"plain, upright (the renderer's fill)", false, Placed(980, 120, 0, 3, 2), {0.1f, 0.1f, 0.1f, 0.5f}},
        {"plain, upright, opaque, half pixels", false, Placed(1000.3f, 220.6f, 0, 2.1f, 1.3f), {0.7f, 0.1f, 0.3f, 1.0f}},
        {"plain, upright, over the whole canvas", false, Placed(640, 360, 0, 22, 33), {0.02f, 0.03f, 0.06f, 0.66f}},
    };
    SoftwareCanvas direct(true), sdl(false);
    std::mt19937 random(11);
    std::vector<std::uint32_t> before(Screen::kWidth * Screen::kHeight);
    // Noise gives the blending varied pixels to mix with, and the fixed seed repeats it on each
    // run. Both canvases must start from the same values, or the comparison would count the
    // background.
    for (std::uint32_t& pixel : before) pixel = random();
    std::copy(before.begin(), before.end(), direct.Pixels());
    std::copy(before.begin(), before.end(), sdl.Pixels());
    const auto mine = Speckled(61, 23, random), theirs = CopyOf(*mine);
    for (SoftwareCanvas* canvas : {&direct, &sdl}) {
        const Texture* texture = canvas == &direct ? mine.get() : theirs.get();
        for (const Shape& shape : shapes) DrawShape(canvas->context, shape.textured ? texture : nullptr, shape);
        // The context's own batch goes out first, then SDL's queued commands; both must be done
        // before the pixels are read.
        canvas->context.Flush();
        SDL_RenderFlush(canvas->renderer);
    }
    // Where the two differ: how many pixels, and by how much at most.
    int differing = 0, largest = 0, drawn = 0;
    for (int i = 0; i < Screen::kWidth * Screen::kHeight; ++i) {
        const std::uint32_t a = direct.Pixels()[i], b = sdl.Pixels()[i];
        // Counted before equal pixels are skipped, because two untouched canvases would agree as
        // well.
        drawn += a != before[i];
        if (a == b) continue;
        ++differing;
        // Takes the four 8-bit channels in turn, as int because an unsigned difference would wrap.
        // 0xff204060 against 0xff1f4063 differs by 1 and 3, so largest becomes 3.
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(int((a >> shift) & 255u) - int((b >> shift) & 255u)));
    }
    EXPECT_GT(drawn, 100000);
    EXPECT_EQ(differing, 0) << "the largest difference in a channel: " << largest;
}

// Texture coordinates past the texture's edges (which SDL's own fill would read beyond
// its pixels) take the edge's texels.
TEST(CanvasTriangles, CoordinatesPastTheTextureTakeItsEdge) {
    SoftwareCanvas canvas(true);
    auto texture = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, x < 4 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    // The u values all lie past 1, so the whole triangle reads the blue last column. At the tested
    // pixel u is about 2.14; a repeating texture would be read at 0.14 and give red.
    const MeshVertex triangle[3] = {
        {{100.0f, 100.0f}, glm::vec4(1.0f), {1.5f, -2.0f}},
        {{300.0f, 120.0f}, glm::vec4(1.0f), {3.0f, 4.0f}},
        {{180.0f, 300.0f}, glm::vec4(1.0f), {2.0f, 9.0f}},
    };
    static constexpr int kTriangle[3] = {0, 1, 2};
    canvas.context.DrawMesh(texture.get(), glm::mat4(1.0f), triangle, kTriangle);
    canvas.context.Flush();
    // Logical (190, 170) is canvas row 720 - 170.
    EXPECT_EQ(canvas.Pixels()[(Screen::kHeight - 170) * Screen::kWidth + 190], 0xFF0000FFu);
}

// A stretched picture kept from one frame to the next follows its texture's changes.
TEST(CanvasTriangles, StretchedPicturesFollowTheirTexture) {
    SoftwareCanvas direct(true), sdl(false);
    std::mt19937 random(5);
    const auto mine = Speckled(61, 23, random), theirs = CopyOf(*mine);
    const Shape stretched{"stretched", true, Placed(400.5f, 300.5f, 0, 3.5f, 2.5f)};
    // Frame 0 draws the picture, frame 1 draws it again unchanged and frame 2 follows an edit, so
    // a kept picture is tried both as still valid and as outdated.
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2)
            for (Texture* texture : {mine.get(), theirs.get()}) {
                texture->SetPixel(30, 11, {255, 0, 0, 255});
                texture->MarkDirty();
            }
        for (SoftwareCanvas* canvas : {&direct, &sdl}) {
            // Only the direct canvas hands its surface to the context; the other passes nullptr
            // and draws through the renderer.
            canvas->context.Reset(canvas->renderer, canvas == &direct ? canvas->surface : nullptr);
            SDL_FillRect(canvas->surface, nullptr, 0xff204060u);
            DrawShape(canvas->context, canvas == &direct ? mine.get() : theirs.get(), stretched);
            canvas->context.Flush();
            // Without this, SDL could still hold commands when the surface is compared, or wiped
            // for the next frame.
            SDL_RenderFlush(canvas->renderer);
        }
        const std::size_t pixels = static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight;
        EXPECT_TRUE(std::equal(direct.Pixels(), direct.Pixels() + pixels, sdl.Pixels())) << "frame " << frame;
    }
}
