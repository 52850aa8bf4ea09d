#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace engine {

class Resources;

// Named sprites drawn from vector shapes, rasterised once at load into one texture,
// at the art's density (PixelDensity::Art(): 2 x 2 texels a pixel for a
// double-density display; the sprites' sizes stay in pixels).
//
// File (Resources/Sprites/<Atlas>.json):
//   {"pixelsPerUnit": 100, "padding": 2, "extrudeEdges": false,
//    "sprites": [{"name": "Coin", "size": [64, 64], "pivot": [0.5, 0.5],
//                 "shapes": [{"type": "circle", "center": [32, 32], "radius": 28,
//                             "fill": "#ffcc00", "outline": "#7a5a00", "outlineWidth": 3}]}]}
// Canvas coordinates are pixels from the sprite's bottom-left corner, y up.
// "extrudeEdges" repeats each sprite's border texels into half the padding, for
// tiles that are drawn edge to edge.
// Shapes, drawn in order (later ones on top):
//   rect         "x", "y", "width", "height"
//   roundedRect  the same and "radius"
//   circle       "center", "radius"
//   ellipse      "center", "radii" [rx, ry]
//   polygon      "points" [[x, y], ...] (at least 3)
//   path         "start" [x, y], "segments": [{"line": [x, y]}, {"quad": [cx, cy, x, y]},
//                {"cubic": [c1x, c1y, c2x, c2y, x, y]}], "closed" (default true)
// Paint: "fill" is a colour or {"gradient": {"from": [x, y], "to": [x, y],
//   "stops": [[0, "#fff"], [1, "#000"]]}} (two or more stops, offsets 0-1 ascending);
//   "outline" a colour and "outlineWidth" in pixels (centred on the edge); "opacity" 0-1.
//   An open path is only outlined.
class SpriteAtlas : public Asset {
public:
    SpriteAtlas();
    ~SpriteAtlas() override;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Parses and rasterises; throws ContentError naming the file and the sprite and shape index.
    static std::shared_ptr<SpriteAtlas> FromJson(const nlohmann::json& root, const std::string& file);
    // Reads the file, or takes the atlas made from the same bytes before out of the cache.
    static std::shared_ptr<SpriteAtlas> LoadFile(const std::filesystem::path& file);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }
    // Nothing when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    const std::string& File() const { return file_; }
    // Texels a pixel: the art's density, or less where the texture would be too large.
    int Density() const { return density_; }
    // Draws the sprites again at a greater density into the same texture, in place:
    // whatever holds them shows them denser from the next frame.
    void Redraw(int density);
    // Every atlas loaded, drawn at `density` if it was drawn at less (a window that
    // became denser than it opened); an atlas that cannot be made again logs an error
    // and stays as it was.
    static void RedrawAll(int density);

private:
    // `cachePixels`: keep the rasterised pixels by the document's content.
    static std::shared_ptr<SpriteAtlas> Build(const nlohmann::json& root, const std::string& file, bool cachePixels,
                                              int density);
    // A file's bytes, or the atlas made from the same bytes before out of the cache.
    static std::shared_ptr<SpriteAtlas> FromBytes(const std::string& bytes, const std::string& file, int density);
    static std::vector<SpriteAtlas*>& Live();

    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::string file_;
    int density_ = 1;
    // What it was made from, to make it again: the file's bytes, or the document.
    std::string source_;
    bool fromFile_ = true;
};

// Loaders for Texture (PNG), SpriteAtlas (JSON) and Sprite (PNG or atlas entry).
void RegisterRenderLoaders(Resources& resources);

}  // namespace engine
