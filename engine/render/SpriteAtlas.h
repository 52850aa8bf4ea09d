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

private:
    // `cachePixels`: keep the rasterised pixels by the document's content.
    static std::shared_ptr<SpriteAtlas> Build(const nlohmann::json& root, const std::string& file, bool cachePixels,
                                              int density);

    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::string file_;
    int density_ = 1;
};

// Loaders for Texture (PNG), SpriteAtlas (JSON) and Sprite (PNG or atlas entry).
void RegisterRenderLoaders(Resources& resources);

}  // namespace engine
