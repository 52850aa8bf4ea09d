/*
 * Follows sprite atlases from JSON to texture pixels: drawing shapes, loading by resource path,
 * error messages, padding around tiles, and recall from the derived cache. Pixel checks use
 * SpritePixel, which counts y upwards from the sprite's bottom, or PixelAt on the texture, which
 * counts rows downwards. The cache is shared by the whole process, so the two tests that point it
 * at a temporary folder set it back to the default one at their end. Their steps build on each
 * other: store, recall, replace the entry, edit.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "tests/engine/platform/TempDir.h"
#include "engine/core/ContentError.h"
#include "engine/platform/DerivedCache.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

// The texture pixel of a sprite at canvas point (x, y) from its bottom-left.
Color32 SpritePixel(const Sprite& sprite, int x, int y) {
    // Texture rows run downwards, so y is flipped inside the sprite's rectangle: with a height of
    // 40, y = 0 reads row offset 39 and y = 39 reads offset 0. The point has to lie inside the
    // sprite, or the pixel belongs to the padding or a neighbour.
    return sprite.GetTexture()->PixelAt(sprite.Rect().x + x, sprite.Rect().y + sprite.Rect().height - 1 - y);
}

}  // namespace

using AtlasTest = RenderTest;

TEST_F(AtlasTest, RasterisesFilledOutlinedAndAntialiasedShapes) {
    // The last part of the path names the sprite, and what comes before it names the atlas.
    auto disc = Resources::Get().Load<Sprite>("Sprites/Shapes/Disc");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->PixelSize(), glm::vec2(40, 40));
    EXPECT_EQ(SpritePixel(*disc, 20, 20), (Color32{255, 0, 0, 255})) << "the centre is filled";
    EXPECT_EQ(SpritePixel(*disc, 0, 0).a, 0) << "outside the circle stays clear";
    EXPECT_EQ(SpritePixel(*disc, 39, 39).a, 0);
    EXPECT_EQ(SpritePixel(*disc, 36, 20), (Color32{0, 0, 255, 255})) << "the outline straddles the edge";
    EXPECT_EQ(SpritePixel(*disc, 20, 3), (Color32{0, 0, 255, 255}));
    // Counts pixels that are neither clear nor opaque. Hard edges would give 0, while a smooth rim
    // leaves partly covered pixels all the way round the circle.
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (const auto a = SpritePixel(*disc, x, y).a; a > 0 && a < 255) ++partial;
    EXPECT_GT(partial, 40) << "the rim is anti-aliased";

    auto ramp = Resources::Get().Load<Sprite>("Sprites/Shapes/Ramp");
    // The numbers fit a ramp 100 pixels wide from black through green to white, sampled at pixel
    // centres. At x = 0 the position is 0.5 / 100, a hundredth of the way to the middle stop, so
    // green is 0.01 * 255 = 2.55, about 3. At x = 99 the same distance is missing from white,
    // which gives 252.
    EXPECT_TRUE(Near(SpritePixel(*ramp, 0, 5), {0, 3, 0, 255})) << SpritePixel(*ramp, 0, 5);
    EXPECT_TRUE(Near(SpritePixel(*ramp, 50, 5), {3, 255, 3, 255})) << "the middle stop";
    EXPECT_TRUE(Near(SpritePixel(*ramp, 99, 5), {252, 255, 252, 255})) << SpritePixel(*ramp, 99, 5);

    auto badge = Resources::Get().Load<Sprite>("Sprites/Shapes/Badge");
    EXPECT_EQ(badge->WorldSize(), glm::vec2(3, 2)) << "its own pixels per unit";
    EXPECT_TRUE(Near(SpritePixel(*badge, 30, 20), {0, 0, 0, 255}, 1)) << "the open path's outline on top";
    // Both points have x = 3, so only their height separates them: the first falls in the part
    // that the rounded corner removes, the second beside the straight edge.
    EXPECT_EQ(SpritePixel(*badge, 3, 37).a, 0) << "the rounded corner is cut";
    EXPECT_EQ(SpritePixel(*badge, 3, 12).a, 255) << "the straight side is not";
    EXPECT_EQ(disc->GetTexture(), badge->GetTexture()) << "one texture for the atlas";
    // Two rectangles overlap only when they do so on both axes. The four comparisons together say
    // that, so at least one must be false.
    EXPECT_FALSE(disc->Rect().x < badge->Rect().x + badge->Rect().width && badge->Rect().x < disc->Rect().x + disc->Rect().width &&
                 disc->Rect().y < badge->Rect().y + badge->Rect().height && badge->Rect().y < disc->Rect().y + disc->Rect().height)
        << "sprites do not overlap in the texture";
}

TEST_F(AtlasTest, LoadsPngImagesAsSprites) {
    auto checker = Resources::Get().Load<Sprite>("Sprites/Checker");
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->PixelSize(), glm::vec2(2, 2));
    EXPECT_EQ(checker->GetTexture()->PixelAt(0, 0), (Color32{255, 0, 0, 255}));
    // The colour is still 255 beside an alpha of 128, so loaded pixels are not multiplied by their
    // alpha.
    EXPECT_EQ(checker->GetTexture()->PixelAt(1, 1), (Color32{255, 255, 255, 128}));
    // A missing sprite and a missing atlas both give null; an exception is kept for an atlas that
    // exists but is malformed.
    EXPECT_EQ(Resources::Get().Load<Sprite>("Sprites/Shapes/NoSuchSprite"), nullptr);
    EXPECT_EQ(Resources::Get().Load<Sprite>("Sprites/NoSuchAtlas/Disc"), nullptr);
}

TEST_F(AtlasTest, MalformedAtlasNamesFileSpriteAndShape) {
    try {
        // The sprite asked for is not the one the error names: the atlas is read as a whole, so
        // one bad sprite stops them all.
        Resources::Get().Load<Sprite>("Sprites/Broken/Fine");
        FAIL() << "a broken atlas loads nothing";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // The message has to lead to the spot: the file, the sprite's index and name, the shape's
        // index and type, and the offending value.
        for (const char* part : {"Broken.json", "sprite 1 (Bad)", "shape 1 (polygon)", "three"})
            EXPECT_NE(what.find(part), std::string::npos) << what << " lacks " << part;
    }
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each atlas has one flaw, and its second string is the part of the message that must point to
    // it. Indexes count from 0, so a name used twice is reported at sprite 1, the second use, and
    // the incomplete cubic is segment 1.
    const Case cases[] = {
        {R"({"sprites": [{"name": "A", "size": [4, 4], "shapes": [{"type": "star", "fill": "#fff"}]}]})", "shape 0: unknown shape type 'star'"},
        {R"({"sprites": [{"name": "A", "size": [4, 4], "shapes": [{"type": "rect", "x": 0, "y": 0, "width": 4, "height": 4,
             "fill": {"gradient": {"from": [0, 0], "to": [4, 0], "stops": [[0, "#fff"]]}}}]}]})", "two or more stops"},
        {R"({"sprites": [{"name": "A", "shapes": []}]})", "sprite 0 (A)"},
        {R"({"sprites": [{"name": "A", "size": [4, 4]}, {"name": "A", "size": [4, 4]}]})", "sprite 1: the name 'A' is used twice"},
        {R"({"sprites": [{"name": "A", "size": [4, 4], "shapes": [{"type": "path", "start": [0, 0],
             "segments": [{"line": [1, 1]}, {"cubic": [1, 2]}], "fill": "#fff"}]}]})", "segment 1"},
        {R"({"sprites": [{"name": "A", "size": [4, 4], "shapes": [{"type": "circle", "center": [2, 2], "radius": 1, "fill": "#ggg000"}]}]})", "#ggg000"},
        {R"({"sprites": [{"name": "A", "size": [4, 4], "shapes": [{"type": "circle", "center": [2, 2], "radius": -1, "fill": "#fff"}]}]})", "'radius' must be positive"},
        {R"({"sprites": {}})", "a 'sprites' list"},
    };
    for (const Case& c : cases) {
        try {
            // The JSON is already parsed, so the name passed here labels the errors.
            SpriteAtlas::FromJson(nlohmann::json::parse(c.json), "Inline.json");
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // With a start of 0, rfind can match only at the front, so this checks that the
            // message begins with the file name.
            EXPECT_EQ(what.rfind("Inline.json", 0), 0u) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what << " lacks " << c.mentions;
        }
    }
}

TEST_F(AtlasTest, ExtrudedTilesRepeatTheirBorderIntoThePaddingAndOthersStayClear) {
    for (const bool extrude : {true, false}) {
        // In these nested braces nlohmann::json turns a list of pairs that each start with a
        // string into an object, and other lists into arrays. That is why the sprites and shapes
        // lists need one more pair of braces around their objects.
        const auto atlas = SpriteAtlas::FromJson(
            {{"padding", 4}, {"extrudeEdges", extrude},
             {"sprites", {{{"name", "Tile"}, {"size", {8, 8}},
                           {"shapes", {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}, {"fill", "#336699"}}}}}}}},
            "Inline.json");
        const auto tile = atlas->Find("Tile");
        const RectInt r = tile->Rect();
        // The tile has a single colour, so this corner pixel stands for whichever border pixel is
        // repeated.
        const Color32 inside = tile->GetTexture()->PixelAt(r.x, r.y);
        const Color32 expected = extrude ? inside : Color32{0, 0, 0, 0};
        // Two texels out on each side and at a corner: half of the padding.
        EXPECT_EQ(tile->GetTexture()->PixelAt(r.x - 2, r.y + 3), expected) << extrude;
        // Column r.x + r.width is the first one past the tile, so adding 1 gives the second texel
        // out, as r.x - 2 does on the left.
        EXPECT_EQ(tile->GetTexture()->PixelAt(r.x + r.width + 1, r.y + 3), expected) << extrude;
        EXPECT_EQ(tile->GetTexture()->PixelAt(r.x - 2, r.y - 2), expected) << extrude;
        // The third texel out is clear either way: of a padding of 4, the inner 2 are filled and
        // the outer 2 stay empty.
        EXPECT_EQ(tile->GetTexture()->PixelAt(r.x - 3, r.y + 3), (Color32{0, 0, 0, 0})) << extrude;
    }
}

// A cached atlas comes back pixel for pixel; an edit to the file is never answered
// from the old entry, and a damaged entry is drawn again.
TEST_F(AtlasTest, CachedPixelsAreTheRasterisedOnesAndFollowTheContent) {
    TempDir dir;
    DerivedCache::UseShared(dir.Path());
    nlohmann::json root = {{"sprites", {{{"name", "Dot"}, {"size", {24, 24}},
                                         {"shapes", {{{"type", "circle"}, {"center", {12, 12}}, {"radius", 9},
                                                      {"fill", "#ff0000"}, {"outline", "#0000ff"}, {"outlineWidth", 2}}}}}}}};
    const auto pixelsOf = [](const SpriteAtlas& atlas) {
        const Texture& t = *atlas.GetTexture();
        // The bytes are copied out, because callers pass an atlas that may be gone once their
        // statement ends.
        return std::vector<std::uint8_t>(t.Pixels(), t.Pixels() + t.Pitch() * t.Height());
    };
    const auto drawn = pixelsOf(*SpriteAtlas::FromJson(root, "Dot.json"));
    ASSERT_EQ(TempDir::List(dir.Path()).size(), 1u) << "the first load stores its pixels";
    // The folder holds exactly one file at this point, so front() is the entry for the red dot.
    // Its path is kept for damaging the entry later.
    const std::filesystem::path entry = dir.Path() / TempDir::List(dir.Path()).front();
    EXPECT_EQ(pixelsOf(*SpriteAtlas::FromJson(root, "Dot.json")), drawn);

    // The entry is what the second load shows: stand a different picture in for it.
    DerivedCache::Shared().Put(DerivedCache::KeyOf("atlas", root.dump()), std::string(drawn.size(), '\x7f'));
    EXPECT_EQ(pixelsOf(*SpriteAtlas::FromJson(root, "Dot.json")), std::vector<std::uint8_t>(drawn.size(), 0x7f));

    // Another fill changes the dumped text and with it the key, so the 0x7f entry stays in the
    // folder but is not asked for.
    root["sprites"][0]["shapes"][0]["fill"] = "#00ff00";
    const auto edited = pixelsOf(*SpriteAtlas::FromJson(root, "Dot.json"));
    EXPECT_NE(edited, drawn);
    EXPECT_NE(edited, std::vector<std::uint8_t>(drawn.size(), 0x7f)) << "a new colour is rasterised, not recalled";
    EXPECT_EQ(SpritePixel(*SpriteAtlas::FromJson(root, "Dot.json")->Find("Dot"), 12, 12), (Color32{0, 255, 0, 255}));

    // Red again means the first key again, and its entry still holds the 0x7f bytes. Cut to 100
    // bytes it must be rejected, so the result equals the drawn dot and not the replaced picture.
    root["sprites"][0]["shapes"][0]["fill"] = "#ff0000";
    TempDir::WriteFile(entry, TempDir::ReadFile(entry).substr(0, 100));
    EXPECT_EQ(pixelsOf(*SpriteAtlas::FromJson(root, "Dot.json")), drawn) << "a cut entry is drawn again";
    EXPECT_EQ(pixelsOf(*SpriteAtlas::FromJson(root, "Dot.json")), drawn) << "and stored whole again";
    // The file was 100 bytes long a moment ago. Being larger than the pixels alone, it holds them
    // all again plus some data of its own.
    EXPECT_GT(TempDir::ReadFile(entry).size(), drawn.size());
    // The temporary folder is deleted when the test returns, so the shared cache has to leave it
    // first.
    DerivedCache::UseShared(DerivedCache::DefaultFolder());
}

// A file seen before comes back from the cache whole: the same sprites in the same
// places with the same pixels. An entry that isn't an atlas is read past, and a
// changed file is a new key.
TEST_F(AtlasTest, AFileSeenBeforeIsRecalledWholeAndAnEditIsReadAgain) {
    TempDir dir;
    // The cache gets a folder of its own, apart from the atlas file that the test writes beside
    // it.
    DerivedCache::UseShared(dir.Path() / "cache");
    const std::filesystem::path file = dir.Path() / "Dots.json";
    // Only the fill of the dot varies between calls. Dot sets its pivot and pixels per unit while
    // Bar leaves them out, so a recall has to bring back given values as well as defaults.
    const auto write = [&](const char* fill) {
        const nlohmann::json root = {
            {"padding", 4},
            {"sprites", {{{"name", "Dot"}, {"size", {24, 24}}, {"pivot", {0.25, 0.75}}, {"pixelsPerUnit", 50},
                          {"shapes", {{{"type", "circle"}, {"center", {12, 12}}, {"radius", 9}, {"fill", fill}}}}},
                         {{"name", "Bar"}, {"size", {40, 8}},
                          {"shapes", {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", 40}, {"height", 8}, {"fill", "#336699"}}}}}}}};
        TempDir::WriteFile(file, root.dump());
    };
    // Puts all that a recall must preserve into one string: the name, rectangle, pivot and pixels
    // per unit of each sprite in order, then the raw texture bytes. One comparison then catches a
    // difference in any of them.
    const auto describe = [](const SpriteAtlas& atlas) {
        std::string out;
        for (const auto& s : atlas.Sprites())
            out += s->Name() + " " + std::to_string(s->Rect().x) + "," + std::to_string(s->Rect().y) + " " +
                   std::to_string(s->Rect().width) + "x" + std::to_string(s->Rect().height) + " " +
                   std::to_string(s->Pivot().x) + "/" + std::to_string(s->Pivot().y) + " " +
                   std::to_string(s->PixelsPerUnit()) + ";";
        const Texture& t = *atlas.GetTexture();
        return out + std::string(reinterpret_cast<const char*>(t.Pixels()), t.Pitch() * t.Height());
    };
    write("#ff0000");
    const std::string bytes = TempDir::ReadFile(file);
    const std::string read = describe(*SpriteAtlas::LoadFile(file));
    // This key comes from the raw bytes of the file under the label "atlas file", apart from the
    // "atlas" label used for pixels in the test above.
    const DerivedCache::Key key = DerivedCache::KeyOf("atlas file", bytes);
    ASSERT_TRUE(DerivedCache::Shared().Get(key).has_value()) << "the first load keeps the atlas";
    const auto recalled = SpriteAtlas::LoadFile(file);
    EXPECT_EQ(describe(*recalled), read);
    // The key depends on the contents and not on the path, so a recalled atlas must still be given
    // the file it was loaded from.
    EXPECT_EQ(recalled->File(), file.string());

    // Put replaces the entry under the same key, so the next load finds text that it cannot use
    // and must go back to the file.
    DerivedCache::Shared().Put(key, "not an atlas");
    EXPECT_EQ(describe(*SpriteAtlas::LoadFile(file)), read) << "a foreign entry is read past";

    write("#00ff00");
    const auto edited = SpriteAtlas::LoadFile(file);
    // The point (12, 12) is the centre of a circle of radius 9, far from the smoothed rim, so it
    // shows the new fill unmixed.
    EXPECT_EQ(SpritePixel(*edited->Find("Dot"), 12, 12), (Color32{0, 255, 0, 255}));
    DerivedCache::UseShared(DerivedCache::DefaultFolder());
}
