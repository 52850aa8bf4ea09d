/*
 * Turns a JSON list of vector sprites into one packed texture with a Sprite for each entry, and
 * keeps the result in the derived cache. Build parses, packs, scales and paints; FromBytes stands
 * in front of it for files and returns a cached atlas without parsing. Each live atlas is on the
 * Live list and keeps its source, so RedrawAll can redraw it in place when the display grows
 * denser while textures and sprites already handed out stay valid. That relies on sprites staying
 * in file order through every step.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonNumber.h"
#include "engine/platform/DerivedCache.h"
#include "engine/platform/Log.h"
#include "engine/platform/WholeFile.h"
#include "engine/render/PixelDensity.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// A sprite between parsing and painting. Size and shapes are in the same pixels and must be scaled
// together; the pivot is a fraction and does not change with density.
struct SpriteSource {
    std::string name;
    glm::ivec2 size{0};
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
    std::vector<VectorShape> shapes;
    // Set by Pack: the sprite's rectangle in the atlas texture, without its padding.
    RectInt placed;
};

// Reads one entry and throws ContentError for the first thing wrong with it. Errors from the JSON
// library are turned into ContentError too, so the caller gets the file and sprite in the message.
SpriteSource ParseSprite(const json& entry, const std::string& where, float defaultPpu) {
    if (!entry.is_object()) throw ContentError(where + ": a sprite must be an object");
    SpriteSource sprite;
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        throw ContentError(where + ": missing 'name'");
    sprite.name = name->get<std::string>();
    const std::string at = where + " (" + sprite.name + ")";
    try {
        const json& size = entry.at("size");
        // The range is checked before the conversion to int below, so a huge number is reported
        // instead of being converted to something else.
        if (!size.is_array() || size.size() != 2 || !FitsIn<int>(size[0]) || !FitsIn<int>(size[1]))
            throw ContentError(at + ": 'size' must be [width, height] in 1-4096 pixels");
        // A missing field is passed on as a null value, since both are optional.
        if (!NumbersFitIn<float>(entry.value("pivot", json())) || !NumbersFitIn<float>(entry.value("pixelsPerUnit", json())))
            throw ContentError(at + ": 'pivot' or 'pixelsPerUnit' is out of range");
        sprite.size = {size.at(0).get<int>(), size.at(1).get<int>()};
        if (size.size() != 2 || sprite.size.x <= 0 || sprite.size.y <= 0 || sprite.size.x > 4096 || sprite.size.y > 4096)
            throw ContentError(at + ": 'size' must be [width, height] in 1-4096 pixels");
        if (entry.contains("pivot")) sprite.pivot = {entry["pivot"].at(0).get<float>(), entry["pivot"].at(1).get<float>()};
        sprite.pixelsPerUnit = entry.value("pixelsPerUnit", defaultPpu);
    } catch (const json::exception& e) {
        throw ContentError(at + ": " + e.what());
    }
    // The Sprite constructor would quietly replace such a value with its default; here the
    // content's author is told.
    if (sprite.pixelsPerUnit <= 0.0f) throw ContentError(at + ": 'pixelsPerUnit' must be positive");
    // A sprite without shapes is allowed and stays transparent.
    const json& shapes = entry.contains("shapes") ? entry["shapes"] : json::array();
    if (!shapes.is_array()) throw ContentError(at + ": 'shapes' must be a list");
    for (std::size_t i = 0; i < shapes.size(); ++i)
        sprite.shapes.push_back(ParseVectorShape(shapes[i], at + ", shape " + std::to_string(i)));
    return sprite;
}

// Shelf packing, tallest first (ties keep file order), into the narrowest square-ish
// width that holds the widest sprite.
glm::ivec2 Pack(std::vector<SpriteSource>& sprites, int padding) {
    // Indices are sorted rather than the sprites, which keep the file order the rest of the atlas
    // code depends on.
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sprites[a].size.y > sprites[b].size.y; });
    long long area = 0;
    int widest = 0;
    for (const auto& s : sprites) {
        // Each sprite is counted with one padding per axis; the sum is 64-bit because many large
        // sprites would overflow an int.
        area += static_cast<long long>(s.size.x + padding) * (s.size.y + padding);
        widest = std::max(widest, s.size.x + 2 * padding);
    }
    // A tenth is added for the space shelves waste. Four 30 x 30 sprites with padding 2 take 4 x
    // 32 x 32 = 4096, times 1.1 is 4505.6, whose root rounds up to 68. Two fit on each shelf, at x
    // = 2 and 34, the shelves start at y = 2 and 34, and the result is 68 x 66.
    const int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.1))));
    int x = padding, y = padding, shelf = 0;
    for (std::size_t index : order) {
        SpriteSource& s = sprites[index];
        // The sprite does not fit on this shelf, so the next starts below its tallest sprite.
        // Since the width holds the widest sprite with padding on both sides, a fresh shelf has
        // room for any of them.
        if (x + s.size.x + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        s.placed = {x, y, s.size.x, s.size.y};
        x += s.size.x + padding;
        shelf = std::max(shelf, s.size.y);
    }
    return {width, std::max(y + shelf + padding, 1)};
}

// Copies a sprite's border texels out into its share of the padding, so that a
// filtered draw of a tile samples the tile's own colour at its edges, not the
// transparent gap: tiles laid side by side then meet without a seam.
void ExtrudeEdges(Texture& texture, const RectInt& r, int texels) {
    // Each round adds one ring around the sprite: first the left and right columns, then the top
    // and bottom rows.
    for (int k = 1; k <= texels; ++k) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            texture.SetPixel(r.x - k, y, texture.PixelAt(r.x, y));
            texture.SetPixel(r.x + r.width - 1 + k, y, texture.PixelAt(r.x + r.width - 1, y));
        }
        // The rows run k texels past both sides, and the clamp fills those corners from the
        // sprite's own corner texel.
        for (int x = r.x - k; x < r.x + r.width + k; ++x) {
            texture.SetPixel(x, r.y - k, texture.PixelAt(std::clamp(x, r.x, r.x + r.width - 1), r.y));
            texture.SetPixel(x, r.y + r.height - 1 + k,
                             texture.PixelAt(std::clamp(x, r.x, r.x + r.width - 1), r.y + r.height - 1));
        }
    }
}

void RasterizeAtlas(const std::vector<SpriteSource>& sources, Texture& texture, int padding, bool extrude) {
    ShapeRasterizer rasterizer;
    for (const SpriteSource& source : sources) {
        // The rasterizer clips to `placed`, so a shape reaching past its sprite does not spill
        // into a neighbour.
        for (const VectorShape& shape : source.shapes) rasterizer.Draw(shape, texture, source.placed);
        // Half the padding each keeps neighbours from writing over one another: with padding 4,
        // two texels go to the sprite on either side of the gap.
        if (extrude) ExtrudeEdges(texture, source.placed, padding / 2);
    }
}

// The cache's name for art of a kind drawn at a density (the plain name at 1, as before).
std::string KindAt(const char* kind, int density) {
    // For example "atlas" at density 1 and "atlas x2" at 2, so art of different densities does not
    // share an entry.
    return density == 1 ? std::string(kind) : std::string(kind) + " x" + std::to_string(density);
}

// The sprites drawn `density` times as large: the same pictures in more texels.
void Densify(std::vector<SpriteSource>& sources, int density) {
    if (density == 1) return;
    for (SpriteSource& source : sources) {
        // Pixels per unit stays as it is, because the Sprite is told its texels per pixel and
        // divides by them: a 64-pixel sprite at density 2 covers 128 texels and still measures 64.
        source.size *= density;
        for (VectorShape& shape : source.shapes) shape = ScaledShape(shape, static_cast<float>(density));
    }
}

// The atlas's pixels from the cache when they were made before from the same file,
// else rasterised and kept there for the next start.
void PaintAtlas(const json& root, const std::vector<SpriteSource>& sources, Texture& texture, int padding, bool extrude,
                bool cachePixels, int density) {
    // FromBytes passes false, as it caches the whole atlas itself and a second copy of the pixels
    // would be waste.
    if (!cachePixels) {
        RasterizeAtlas(sources, texture, padding, extrude);
        return;
    }
    DerivedCache& cache = DerivedCache::Shared();
    // The key comes from the parsed JSON written out again, so changes in whitespace alone still
    // find the entry.
    const DerivedCache::Key key = DerivedCache::KeyOf(KindAt("atlas", density), root.dump());
    const std::size_t bytes = static_cast<std::size_t>(texture.Pitch()) * static_cast<std::size_t>(texture.Height());
    // An entry of another length cannot be this texture, and copying it would run past one of the
    // two buffers; it is painted anew and replaced.
    if (std::optional<std::string> cached = cache.Get(key); cached && cached->size() == bytes) {
        std::memcpy(texture.Pixels(), cached->data(), bytes);
        texture.MarkDirty();
        return;
    }
    RasterizeAtlas(sources, texture, padding, extrude);
    cache.Put(key, std::string_view(reinterpret_cast<const char*>(texture.Pixels()), bytes));
}


// A whole atlas as the cache keeps it for the file it was read from: the texture's
// size, each sprite's name, place, pivot and scale, then the pixels. Numbers in the
// machine's own byte order, as the cache is local.
template <typename T>
void AppendRaw(std::string& out, const T& value) {
    // Copies the value's bytes as they lie in memory, so T must be a plain type without pointers.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads a value off the front of `in` and moves past it. When too few bytes are left it returns
// false and leaves both arguments alone.
template <typename T>
bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof value) return false;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

// Writes the layout that Decode reads, field by field in the same order, so the two must change
// together. The texels per pixel are not stored; Decode gets them as its density.
std::string Encode(const Texture& texture, const std::vector<std::shared_ptr<Sprite>>& sprites) {
    std::string out;
    AppendRaw(out, static_cast<std::int32_t>(texture.Width()));
    AppendRaw(out, static_cast<std::int32_t>(texture.Height()));
    AppendRaw(out, static_cast<std::uint32_t>(sprites.size()));
    for (const auto& sprite : sprites) {
        AppendRaw(out, static_cast<std::uint32_t>(sprite->Name().size()));
        out += sprite->Name();
        const RectInt& r = sprite->Rect();
        for (int v : {r.x, r.y, r.width, r.height}) AppendRaw(out, static_cast<std::int32_t>(v));
        AppendRaw(out, sprite->Pivot().x);
        AppendRaw(out, sprite->Pivot().y);
        AppendRaw(out, sprite->PixelsPerUnit());
    }
    // The pixels come last and carry no length: Decode works it out from the width and height.
    out.append(reinterpret_cast<const char*>(texture.Pixels()), static_cast<std::size_t>(texture.Pitch()) * texture.Height());
    return out;
}

// False unless `in` is a whole atlas of Encode's making.
bool Decode(std::string_view in, std::shared_ptr<Texture>& texture, std::vector<std::shared_ptr<Sprite>>& sprites,
            int density) {
    std::int32_t width = 0, height = 0;
    std::uint32_t count = 0;
    // The sizes are held to the limit Build uses. An entry takes far more than one byte, so a
    // count above the bytes left is false, and refusing it here avoids a huge allocation below.
    if (!Take(in, width) || !Take(in, height) || !Take(in, count) || width <= 0 || height <= 0 || width > 8192 ||
        height > 8192 || count > in.size())
        return false;
    struct Entry {
        std::string name;
        RectInt rect;
        glm::vec2 pivot;
        float ppu = 0.0f;
    };
    std::vector<Entry> entries(count);
    for (Entry& e : entries) {
        std::uint32_t length = 0;
        // The name's length must fit in what is left before it is used to cut the view.
        if (!Take(in, length) || length > in.size()) return false;
        e.name.assign(in.substr(0, length));
        in.remove_prefix(length);
        std::int32_t v[4];
        for (std::int32_t& x : v)
            if (!Take(in, x)) return false;
        e.rect = {v[0], v[1], v[2], v[3]};
        if (!Take(in, e.pivot.x) || !Take(in, e.pivot.y) || !Take(in, e.ppu)) return false;
        // A rectangle outside the texture would give texture coordinates outside 0-1.
        if (e.rect.x < 0 || e.rect.y < 0 || e.rect.width < 0 || e.rect.height < 0 || e.rect.x + e.rect.width > width ||
            e.rect.y + e.rect.height > height)
            return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Exactly the pixels must remain; a byte too few or too many rejects the entry. The outputs
    // are assigned only after this, so a failed Decode leaves them untouched.
    if (in.size() != bytes) return false;
    texture = std::make_shared<Texture>(width, height);
    std::memcpy(texture->Pixels(), in.data(), bytes);
    texture->MarkDirty();
    sprites.clear();
    for (const Entry& e : entries)
        sprites.push_back(std::make_shared<Sprite>(texture, e.rect, e.pivot, e.ppu, e.name, static_cast<float>(density)));
    return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const json& root, const std::string& file) {
    auto atlas = Build(root, file, true, PixelDensity::Art());
    // Kept so that Redraw can build the atlas again; the flag below sends it through Build rather
    // than the file cache.
    atlas->source_ = root.dump();
    atlas->fromFile_ = false;
    return atlas;
}

// Makes an atlas from parsed JSON at the asked density, or at the highest lower one that fits.
// Content that is wrong, or too large even at density 1, throws ContentError.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Build(const json& root, const std::string& file, bool cachePixels, int density) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->file_ = file;
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array())
        throw ContentError(file + ": an atlas needs a 'sprites' list");
    float ppu = Sprite::kDefaultPixelsPerUnit;
    int padding = 2;
    bool extrude = false;
    if (!NumbersFitIn<float>(root.value("pixelsPerUnit", json())) || !NumbersFitIn<int>(root.value("padding", json())))
        throw ContentError(file + ": 'pixelsPerUnit' or 'padding' is out of range");
    try {
        ppu = root.value("pixelsPerUnit", ppu);
        // Bounds the padding, so a negative or huge value in the file cannot upset the packing.
        padding = std::clamp(root.value("padding", padding), 0, 64);
        extrude = root.value("extrudeEdges", extrude);
    } catch (const json::exception& e) {
        throw ContentError(file + ": " + e.what());
    }
    std::vector<SpriteSource> sources;
    std::set<std::string> names;
    const json& list = root["sprites"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        sources.push_back(ParseSprite(list[i], file + ": sprite " + std::to_string(i), ppu));
        // Find looks sprites up by name, so a second sprite of the same name could not be reached.
        if (!names.insert(sources.back().name).second)
            throw ContentError(file + ": sprite " + std::to_string(i) + ": the name '" + sources.back().name + "' is used twice");
    }
    // Packed at density 1 first: this decides whether the content is acceptable at all, and the
    // result stands if nothing denser fits.
    glm::ivec2 size = Pack(sources, padding);
    if (size.x > 8192 || size.y > 8192) throw ContentError(file + ": the sprites do not fit in an 8192 x 8192 texture");
    // Denser art that would not fit is drawn as dense as fits.
    for (; density > 1; --density) {
        // Each try scales a fresh copy, so a density that does not fit leaves `sources` as parsed.
        // An atlas about 3000 wide would need some 9000 at density 3, so it is drawn at 2, about
        // 6000 wide.
        std::vector<SpriteSource> dense = sources;
        Densify(dense, density);
        const glm::ivec2 denseSize = Pack(dense, padding * density);
        if (denseSize.x > 8192 || denseSize.y > 8192) continue;
        sources = std::move(dense);
        size = denseSize;
        // The painting below works in texels, so the padding has to grow with the art.
        padding *= density;
        break;
    }
    // The density reached, which may be lower than the one asked for.
    atlas->density_ = density;
    atlas->texture_ = std::make_shared<Texture>(size.x, size.y);
    PaintAtlas(root, sources, *atlas->texture_, padding, extrude, cachePixels, density);
    for (const SpriteSource& source : sources)
        atlas->sprites_.push_back(std::make_shared<Sprite>(atlas->texture_, source.placed, source.pivot, source.pixelsPerUnit,
                                                           source.name, static_cast<float>(density)));
    return atlas;
}

// The file's bytes are the key, so a start that has seen the file before neither
// parses nor rasterises it: reading the shapes cost more than the pixels' cache saved.
std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> bytes = whole_file::Read(file, error);
    if (!bytes) throw ContentError(file.string() + ": cannot be read");
    auto atlas = FromBytes(*bytes, file.string(), PixelDensity::Art());
    // Moved only after FromBytes has finished with the bytes. Redraw needs them unchanged, since
    // they are the cache key as well as the JSON to parse.
    atlas->source_ = std::move(*bytes);
    return atlas;
}

// Returns the cached atlas for these exact bytes and density, or builds and stores it. An entry
// that does not decode counts as a miss and is overwritten.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromBytes(const std::string& bytes, const std::string& file, int density) {
    DerivedCache& cache = DerivedCache::Shared();
    const DerivedCache::Key key = DerivedCache::KeyOf(KindAt("atlas file", density), bytes);
    if (std::optional<std::string> cached = cache.Get(key)) {
        std::shared_ptr<Texture> texture;
        std::vector<std::shared_ptr<Sprite>> sprites;
        // An atlas too large for the density asked was kept at a lower one.
        std::int32_t kept = density;
        std::string_view entry(*cached);
        // Entries for densities above 1 begin with the density really used; those for 1 have no
        // such prefix. If it cannot be read, 0 makes the test below fail.
        if (density != 1 && !Take(entry, kept)) kept = 0;
        if (kept >= 1 && kept <= density && Decode(entry, texture, sprites, kept)) {
            auto atlas = std::make_shared<SpriteAtlas>();
            atlas->file_ = file;
            atlas->texture_ = std::move(texture);
            atlas->sprites_ = std::move(sprites);
            atlas->density_ = kept;
            return atlas;
        }
    }
    auto atlas = Build(Resources::ParseJson(bytes, file), file, false, density);
    std::string entry;
    // Must match the reading above. Storing the reached density under the asked one saves the next
    // start from trying the sizes that did not fit.
    if (density != 1) AppendRaw(entry, static_cast<std::int32_t>(atlas->density_));
    cache.Put(key, entry + Encode(*atlas->texture_, atlas->sprites_));
    return atlas;
}

SpriteAtlas::SpriteAtlas() { Live().push_back(this); }

SpriteAtlas::~SpriteAtlas() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<SpriteAtlas*>& SpriteAtlas::Live() {
    // Never destroyed: an engine held by a static may let its atlases go after this
    // list's own static would have.
    static auto* live = new std::vector<SpriteAtlas*>;
    return *live;
}

// Redraws into the existing texture and sprites, so whoever holds them sees the sharper art
// without loading again. It only goes up in density, and everything that can throw while making
// the new art comes before the first change.
void SpriteAtlas::Redraw(int density) {
    if (density <= density_ || !texture_) return;
    const std::shared_ptr<SpriteAtlas> dense =
        fromFile_ ? FromBytes(source_, file_, density) : Build(Resources::ParseJson(source_, file_), file_, true, density);
    // The same sprites in the same order, drawn anew.
    if (dense->sprites_.size() != sprites_.size()) return;
    const Texture& picture = *dense->texture_;
    // The texture must have the new size before the pixels are copied in.
    texture_->Resize(picture.Width(), picture.Height());
    std::memcpy(texture_->Pixels(), picture.Pixels(), static_cast<std::size_t>(picture.Pitch()) * picture.Height());
    texture_->MarkDirty();
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        sprites_[i]->Redrawn(dense->sprites_[i]->Rect(), dense->sprites_[i]->TexelsPerPixel());
    // The density reached rather than the one asked for, so a later call may try again.
    density_ = dense->density_;
}

void SpriteAtlas::RedrawAll(int density) {
    // Redraw makes atlases of its own, which come and go on the list: walk a copy.
    const std::vector<SpriteAtlas*> atlases = Live();
    for (SpriteAtlas* atlas : atlases) {
        // Caught for each atlas, so one whose content fails keeps its old art and the rest are
        // still redrawn.
        try {
            atlas->Redraw(density);
        } catch (const ContentError& e) {
            Log::Error(std::string("the art could not be drawn denser: ") + e.what());
        }
    }
}

// Compares names exactly, one by one, and returns null when there is no match.
std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
    for (const auto& sprite : sprites_)
        if (sprite->Name() == name) return sprite;
    return nullptr;
}

// Registers loaders for textures, atlases and single sprites. Each returns null when no file
// matches the path.
void RegisterRenderLoaders(Resources& resources) {
    resources.RegisterLoader<Texture>([](Resources& r, const std::string& path) -> std::shared_ptr<Asset> {
        auto file = r.FindFile(path, {".png", ".jpg"});
        return file.empty() ? nullptr : Texture::LoadFile(file);
    });
    resources.RegisterLoader<SpriteAtlas>([](Resources& r, const std::string& path) -> std::shared_ptr<Asset> {
        auto file = r.FindFile(path, {".json"});
        return file.empty() ? nullptr : SpriteAtlas::LoadFile(file);
    });
    // An image at the path itself, else an entry of the atlas one level up.
    resources.RegisterLoader<Sprite>([](Resources& r, const std::string& path) -> std::shared_ptr<Asset> {
        if (!r.FindFile(path, {".png", ".jpg"}).empty()) {
            auto texture = r.Load<Texture>(path);
            // The name is the part after the last slash. Without a slash, npos + 1 wraps to 0 and
            // the whole path is the name.
            return texture ? Sprite::WholeTexture(texture, path.substr(path.rfind('/') + 1)) : nullptr;
        }
        const std::size_t slash = path.rfind('/');
        // A path without a slash has no level above it that could name an atlas.
        if (slash == std::string::npos || r.FindFile(path.substr(0, slash), {".json"}).empty()) return nullptr;
        // Loaded through Resources rather than LoadFile directly: "Sprites/Units/Archer" asks for
        // the atlas "Sprites/Units", then for its sprite "Archer".
        auto atlas = r.Load<SpriteAtlas>(path.substr(0, slash));
        return atlas ? atlas->Find(path.substr(slash + 1)) : nullptr;
    });
}

}  // namespace engine
