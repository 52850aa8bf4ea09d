/*
 * Turns meshes, quads, sprites and clips into drawing on a canvas. Triangles gather in a batch
 * that holds one texture; another texture, a new clip or a direct copy flushes it first, so things
 * land in the order they were asked for. When the renderer is SDL's software one and the canvas is
 * an ARGB8888 surface, batches and copies are written straight into its memory, and what that path
 * refuses goes to SDL instead. A mesh reaches the canvas only at a flush, so the last batch needs
 * one before the picture is shown.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/CanvasBlend.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A local-to-canvas affine map: canvas = a * x + b * y + t, canvas y down.
struct Affine {
    // Where the local x axis, y axis and origin end up on the canvas.
    glm::vec2 a, b, t;
    glm::vec2 operator()(glm::vec2 p) const { return a * p.x + b * p.y + t; }
};

// `density` canvas pixels make a logical pixel.
Affine ToCanvas(const ViewTransform& view, const glm::mat4& toWorld, float density) {
    // Only the matrix's x and y parts count, so depth is ignored. With 100 pixels a unit and
    // density 1.5, a world unit covers 150 canvas pixels; the view's offset is in logical pixels
    // already and takes the density alone.
    const float s = view.pixelsPerUnit * density;
    Affine m{glm::vec2(toWorld[0]) * s, glm::vec2(toWorld[1]) * s, glm::vec2(toWorld[3]) * s + view.offset * density};
    // Logical pixels are y up; the canvas rows go down.
    m.a.y = -m.a.y;
    m.b.y = -m.b.y;
    // The flip is about the canvas's height: at density 2 on a 720-high screen, logical y 100
    // becomes row 1440 - 200 = 1240.
    m.t.y = static_cast<float>(Screen::kHeight) * density - m.t.y;
    return m;
}

}  // namespace

namespace {

// The software renderer, unscaled: its copies land on whole canvas pixels.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    float scaleX = 0.0f, scaleY = 0.0f;
    if (renderer) SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // A scaled renderer is ruled out because the direct writes work in canvas pixels and would not
    // apply its scale.
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           scaleX == 1.0f && scaleY == 1.0f;
}

}  // namespace

namespace {

// A texture whose texels the canvas's own draws can read and blend as the renderer
// would: the software renderer's streaming ARGB8888 surface, blending. Sets its size.
bool CanvasTexture(SDL_Texture* texture, TexelSource& texels) {
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    // The pixel pointer and pitch are left to LockTexels; the size alone lets a caller check its
    // part before locking anything.
    return SDL_QueryTexture(texture, &format, &access, &texels.width, &texels.height) == 0 &&
           format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING &&
           SDL_GetTextureBlendMode(texture, &blend) == 0 && blend == SDL_BLENDMODE_BLEND;
}

// An empty part fails too, while one that just touches the far edge passes: x 48 with width 16
// fits a texture 64 wide.
bool Inside(const RectInt& part, const TexelSource& texels) {
    return part.x >= 0 && part.y >= 0 && part.width > 0 && part.height > 0 && part.x + part.width <= texels.width &&
           part.y + part.height <= texels.height;
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, SDL_Surface* canvas)
    : renderer_(renderer), canvas_(canvas), software_(IsSoftware(renderer)) {}

DrawContext::~DrawContext() {
    if (blockTexture_) SDL_DestroyTexture(blockTexture_);
}

// For a renderer that is already gone: the block texture is forgotten without being destroyed, and
// the waiting batch is discarded without being drawn. It has to come before Reset in that case,
// since Reset flushes and destroys through the old renderer.
void DrawContext::ForgetRenderer() {
    // Its textures went with it.
    blockTexture_ = nullptr;
    renderer_ = nullptr;
    batchTexture_ = nullptr;
    positions_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
}

void DrawContext::Reset(SDL_Renderer* renderer, SDL_Surface* canvas, float density) {
    // What is still batched was placed for the old canvas and density, so it goes out before
    // either changes.
    Flush();
    density_ = density > 0.0f ? density : 1.0f;
    // A texture works only with the renderer that made it; with the same renderer it is kept for
    // the next Pixelate.
    if (renderer != renderer_ && blockTexture_) {
        SDL_DestroyTexture(blockTexture_);
        blockTexture_ = nullptr;
    }
    renderer_ = renderer;
    software_ = IsSoftware(renderer);
    // A set canvas_ is the switch for direct drawing, and later code tests only for null. The
    // format is checked here because pixels are written as whole 32-bit ARGB values.
    canvas_ = software_ && canvas && canvas->format->format == SDL_PIXELFORMAT_ARGB8888 ? canvas : nullptr;
    batchTexture_ = nullptr;
    clips_.clear();
    stats_ = {};
    stretched_.EndFrame();
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawContext::SetView(const ViewTransform& view) { view_ = view; }

SDL_Texture* DrawContext::Bind(const Texture* texture) {
    SDL_Texture* gpu = texture && renderer_ ? const_cast<Texture*>(texture)->Upload(renderer_) : nullptr;
    // Meshes in a row that use the same SDL texture share a batch; a different one sends out what
    // has gathered before taking over.
    if (gpu != batchTexture_) {
        Flush();
        batchTexture_ = gpu;
    }
    // Set after the flush, which still needs the previous texture's version for its stretched
    // copies.
    batchVersion_ = texture ? texture->Version() : 0;
    return gpu;
}

void DrawContext::DrawMesh(const Texture* texture, const glm::mat4& toWorld, std::span<const MeshVertex> vertices,
                           std::span<const int> indices, const glm::vec4& tint) {
    if (vertices.empty() || indices.size() < 3) return;
    Bind(texture);
    // A crowd's triangles go out in batches of bounded size, so this context's lists
    // and the renderer's own queue hold one batch, not the whole frame's meshes.
    if (!indices_.empty() && positions_.size() / 2 + vertices.size() > kBatchVertices) {
        // Only a batch that holds something is cut here, so a single mesh above the limit still
        // goes out whole. The texture bound above stays bound for the new batch.
        Flush();
        if (renderer_) SDL_RenderFlush(renderer_);
    }
    const Affine map = ToCanvas(view_, toWorld, density_);
    // Taken after the possible flush, as it shifts the mesh's indices past the vertices already
    // waiting: with 8 of them, index 2 becomes 10. Positions hold two floats a vertex, hence the
    // halving.
    const int base = static_cast<int>(positions_.size() / 2);
    for (const MeshVertex& v : vertices) {
        const glm::vec2 p = map(v.position);
        positions_.push_back(p.x);
        positions_.push_back(p.y);
        const Color32 color = ToColor32(v.color * tint);
        // One translucent vertex switches an entire untextured batch to blending, until Flush
        // resets the flag.
        batchTranslucent_ |= color.a != 255;
        colors_.push_back(color);
        uvs_.push_back(v.uv.x);
        uvs_.push_back(v.uv.y);
    }
    const int count = static_cast<int>(vertices.size());
    // The bound leaves out an incomplete triangle at the end: 8 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        // A triangle pointing past the vertices is dropped rather than read out of bounds.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        indices_.insert(indices_.end(), {base + i0, base + i1, base + i2});
    }
}

void DrawContext::DrawQuad(const Texture* texture, const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max,
                           glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const glm::vec4& color) {
    // Local y goes up while v goes down the texture, so the corners at max.y take the top of the
    // picture. Both triangles use indices 0 and 2 for their diagonal, and IsRendererRectangle
    // depends on such shared indices to recognise the pair.
    const MeshVertex quad[4] = {
        {{min.x, max.y}, color, uvTopLeft},
        {{max.x, max.y}, color, {uvBottomRight.x, uvTopLeft.y}},
        {{max.x, min.y}, color, uvBottomRight},
        {{min.x, min.y}, color, {uvTopLeft.x, uvBottomRight.y}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(texture, toWorld, quad, kQuad);
}

void DrawContext::DrawSprite(const Sprite& sprite, const glm::mat4& toWorld, const glm::vec4& color, bool flipX,
                             bool flipY) {
    // Unrotated sprites go through the renderer's copy, which blits much faster than
    // triangles on the software renderer.
    if (toWorld[0].y == 0.0f && toWorld[1].x == 0.0f && renderer_) {
        CopySprite(sprite, toWorld, color, flipX, flipY);
        return;
    }
    glm::vec2 uv0 = sprite.UvTopLeft(), uv1 = sprite.UvBottomRight();
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    DrawQuad(sprite.GetTexture().get(), toWorld, sprite.LocalMin(), sprite.LocalMax(), uv0, uv1, color);
}

void DrawContext::CopySprite(const Sprite& sprite, const glm::mat4& toWorld, const glm::vec4& color, bool flipX,
                             bool flipY) {
    SDL_Texture* gpu = sprite.GetTexture()->Upload(renderer_);
    if (!gpu) return;
    // The copy bypasses the batch, so what is waiting there is drawn first and stays underneath.
    Flush();
    batchTexture_ = nullptr;
    const Affine map = ToCanvas(view_, toWorld, density_);
    const glm::vec2 a = map(sprite.LocalMin()), b = map(sprite.LocalMax());
    // A negative scale mirrors the picture.
    if (a.x > b.x) flipX = !flipX;
    // Canvas y goes down, so the local minimum normally has the greater y; a smaller one means a
    // negative scale. Together with a flip the caller asked for, the two cancel out.
    if (a.y < b.y) flipY = !flipY;
    const SDL_FRect target{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const RectInt& r = sprite.Rect();
    const SDL_Rect source{r.x, r.y, r.width, r.height};
    const Color32 c = ToColor32(color);
    // Landing texel for pixel where the renderer cuts it (corner and extent towards
    // zero), an upright sprite is the canvas's own blend.
    const RectInt landing{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    // The direct blend has no mirroring, so flipped sprites go on to SDL. A sprite that is clipped
    // away entirely counts as drawn here.
    if (!flipX && !flipY && software_ && BlendIntoCanvas(gpu, sprite.GetTexture()->Version(), r, landing, c)) {
        ++stats_.drawCalls;
        stats_.triangles += 2;
        return;
    }
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The plain copy when nothing is mirrored: the software renderer's copy with a
    // flip goes through a rotation that builds a scratch picture on every draw.
    if (flip == 0)
        SDL_RenderCopyF(renderer_, gpu, &source, &target);
    else
        SDL_RenderCopyExF(renderer_, gpu, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Modulation is state kept on the texture, so it goes back to neutral or this tint would carry
    // over to a later copy.
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    ++stats_.drawCalls;
    stats_.triangles += 2;
}

bool DrawContext::WholePixelLanding(const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max, RectInt& landing) const {
    if (!software_) return false;
    const Affine map = ToCanvas(view_, toWorld, density_);
    const glm::vec2 a = map(glm::vec2(min.x, max.y)), b = map(glm::vec2(max.x, min.y));
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    // As the renderer turns a quad into a copy: the corner and the extent each cut
    // towards zero.
    landing = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(a.x, b.x) - x0),
               static_cast<int>(std::max(a.y, b.y) - y0)};
    return true;
}

void DrawContext::CopyTexture(const Texture& texture, const RectInt& part, const RectInt& target, Color32 tint) {
    SDL_Texture* gpu = renderer_ ? const_cast<Texture&>(texture).Upload(renderer_) : nullptr;
    if (!gpu) return;
    Flush();
    batchTexture_ = nullptr;
    // Counted before the path is chosen, so both ways of drawing give the same statistics.
    ++stats_.drawCalls;
    stats_.triangles += 2;
    if (BlendIntoCanvas(gpu, texture.Version(), part, target, tint)) return;
    const SDL_Rect source{part.x, part.y, part.width, part.height};
    const SDL_Rect place{target.x, target.y, target.width, target.height};
    SDL_SetTextureColorMod(gpu, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(gpu, tint.a);
    SDL_RenderCopy(renderer_, gpu, &source, &place);
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
}

// True means that nothing is left to draw, which includes a clip that hides everything. False
// means that no pixel was written, so the caller can hand the whole copy to the renderer without
// drawing it twice.
bool DrawContext::BlendIntoCanvas(SDL_Texture* texture, unsigned version, const RectInt& part, const RectInt& target,
                                  Color32 tint) {
    if (!canvas_ || target.width <= 0 || target.height <= 0) return false;
    TexelSource texels;
    if (!CanvasTexture(texture, texels) || !Inside(part, texels)) return false;
    CanvasTarget into;
    if (!CanvasClip(into.clip)) return true;
    if (!LockTexels(texture, texels)) return false;
    // SDL gives the pitch in bytes and the blending code counts pixels: 5120 bytes are 1280
    // pixels.
    into.pixels = {static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4};
    const bool drawn = DrawPart(into, texture, version, texels, part, target, tint);
    // Comes after the last read, because `texels` points into the locked surface, and it runs
    // whether or not DrawPart succeeded.
    SDL_UnlockTexture(texture);
    return drawn;
}

bool DrawContext::DrawPart(const CanvasTarget& target, SDL_Texture* texture, unsigned version,
                           const TexelSource& texels, const RectInt& part, const RectInt& landing, Color32 tint) {
    // Equal sizes need no resampling, so this landing may hang over the clip; BlendPart gets the
    // clip along with the target.
    if (part.width == landing.width && part.height == landing.height) {
        BlendPart(target, texels, part, landing, tint);
        return true;
    }
    // The renderer stretches smoothly into a picture of the landing's size and blends
    // that texel for pixel; cut by a clip or the canvas edge it resamples otherwise.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    // The landing must lie wholly inside the clip: with a clip from x 100 to 300, a landing at 280
    // that is 30 wide ends at 310 and is refused.
    const RectInt& clip = target.clip;
    if (SDL_GetTextureScaleMode(texture, &mode) != 0 || mode != SDL_ScaleModeLinear || landing.width <= 0 ||
        landing.height <= 0 || landing.x < clip.x || landing.y < clip.y ||
        landing.x + landing.width > clip.x + clip.width || landing.y + landing.height > clip.y + clip.height)
        return false;
    TexelSource stretched;
    if (!stretched_.Get(version, texels, part, landing.width, landing.height, stretched)) return false;
    // The stretched picture is a source of its own, so the part now starts at 0, 0 and has the
    // landing's size.
    BlendPart(target, stretched, {0, 0, landing.width, landing.height}, landing, tint);
    return true;
}

bool DrawContext::LockTexels(SDL_Texture* texture, TexelSource& texels) {
    // Whatever SDL still holds queued lands first.
    SDL_RenderFlush(renderer_);
    // The software renderer keeps a streaming texture as a surface and hands out its
    // own pixels when locked: the texels it would copy.
    void* pixels = nullptr;
    int pitch = 0;
    // After success the caller owes an SDL_UnlockTexture; after failure nothing is locked.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    texels.texels = static_cast<const std::uint32_t*>(pixels);
    texels.pitch = pitch / 4;
    return true;
}

// Cuts the innermost clip to the canvas and returns false when nothing is left. The last entry is
// enough because PushClip has already cut it by the outer ones. A clip starting at x -20 with
// width 100 leaves 0 to 80.
bool DrawContext::CanvasClip(RectInt& clip) const {
    int x0 = 0, y0 = 0, x1 = canvas_->w, y1 = canvas_->h;
    if (!clips_.empty()) {
        const SDL_Rect c = CanvasClip(clips_.back());
        const int cx = c.x, cy = c.y, cw = c.w, ch = c.h;
        if (cw <= 0 || ch <= 0) return false;
        x0 = std::max(x0, cx), y0 = std::max(y0, cy), x1 = std::min(x1, cx + cw), y1 = std::min(y1, cy + ch);
    }
    clip = {x0, y0, x1 - x0, y1 - y0};
    return x1 > x0 && y1 > y0;
}

void DrawContext::PushClip(const PixelRect& rect) {
    // Triangles already batched belong to the old clip, so they are drawn before it changes.
    Flush();
    PixelRect clip = rect;
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        const float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // Rectangles that don't meet would give a negative extent, which is held at 0: 0-100
        // within 150-200 becomes x 150 with width 0. The empty clip is still pushed, so each push
        // keeps its matching pop.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
    ApplyClip();
}

// Clips are measured from the bottom and rows from the top: y 100 with height 50 on a 720-high
// screen has its top at 570, which is row 1140 at density 2.
SDL_Rect DrawContext::CanvasClip(const PixelRect& c) const {
    const float d = density_;
    return {static_cast<int>(c.x * d), static_cast<int>((Screen::kHeight - (c.y + c.height)) * d),
            static_cast<int>(c.width * d), static_cast<int>(c.height * d)};
}

void DrawContext::PopClip() {
    Flush();
    // Entries are stored already cut by the outer ones, so dropping the last brings back the
    // earlier clip. A pop on an empty stack only reapplies the unclipped state.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void DrawContext::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect = CanvasClip(clips_.back());
    // An empty rectangle would mean "no clip" to SDL; a one-pixel one off the canvas hides everything.
    const SDL_Rect nothing{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, rect.w > 0 && rect.h > 0 ? &rect : &nothing);
}

// Tells whether triangle `first` and the next one form an upright rectangle of a single colour,
// which is drawn as a fill or copy instead of two triangles. The caller must make sure that the
// next triangle exists.
bool DrawContext::IsRendererRectangle(std::size_t first) const {
    const int* a = indices_.data() + 3 * first;
    const int* b = a + 3;
    int corners[4] = {}, count = 0, shared = 0;
    for (int i = 0; i < 3; ++i) {
        corners[count++] = a[i];
        shared += (a[i] == b[0]) + (a[i] == b[1]) + (a[i] == b[2]);
    }
    // Vertices are compared by index, not position, so equal corners stored twice don't count as
    // shared. Triangles 0, 1, 2 and 0, 2, 3 share two, and vertex 3 becomes the fourth corner.
    if (shared != 2) return false;
    for (int i = 0; i < 3; ++i)
        if (b[i] != a[0] && b[i] != a[1] && b[i] != a[2]) corners[3] = b[i];
    auto x = [&](int k) { return positions_[2 * corners[k]]; };
    auto y = [&](int k) { return positions_[2 * corners[k] + 1]; };
    auto u = [&](int k) { return uvs_[2 * corners[k]]; };
    auto v = [&](int k) { return uvs_[2 * corners[k] + 1]; };
    // Upright: each corner shares its x with one other corner and its y with another.
    for (int k = 0; k < 4; ++k) {
        // The rectangle is drawn with one tint, so corners of differing colours have to stay
        // triangles.
        if (!(colors_[corners[k]] == colors_[corners[0]])) return false;
        // In a square from (0, 0) to (8, 8), the corner (0, 0) finds (0, 8) for x and (8, 0) for
        // y. A rotated quad, or one without width or height, leaves one of them at -1.
        int sameX = -1, sameY = -1;
        for (int j = 0; j < 4; ++j) {
            if (j == k) continue;
            if (x(j) == x(k) && y(j) != y(k)) sameX = j;
            if (y(j) == y(k) && x(j) != x(k)) sameY = j;
        }
        if (sameX < 0 || sameY < 0) return false;
        // u has to follow x and v has to follow y, which rules out a picture turned on its side; a
        // mirrored one still passes.
        if (batchTexture_ && (u(sameX) != u(k) || v(sameY) != v(k))) return false;
    }
    return true;
}

// Draws the batch in order into canvas memory, handing the renderer only the rectangles that
// DrawRectangle refuses. A false result comes before anything is drawn, so Flush can then send the
// entire batch to SDL.
bool DrawContext::DrawBatchIntoCanvas() {
    if (!canvas_) return false;
    TexelSource texels;
    if (batchTexture_ && !CanvasTexture(batchTexture_, texels)) return false;
    CanvasTarget target;
    if (!CanvasClip(target.clip)) return true;
    // SDL's queued draws must land before the canvas is written directly; for a textured batch
    // LockTexels does that flush.
    if (!batchTexture_)
        SDL_RenderFlush(renderer_);
    else if (!LockTexels(batchTexture_, texels))
        return false;
    target.pixels = {static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4};
    const std::size_t triangles = indices_.size() / 3;
    // Marks a renderer draw that may still be queued. It is flushed before the next direct write,
    // or it would land on top of triangles that come after it.
    bool queued = false;
    for (std::size_t t = 0; t < triangles; ++t) {
        if (t + 1 < triangles && IsRendererRectangle(t)) {
            if (queued) SDL_RenderFlush(renderer_);
            queued = false;
            if (DrawRectangle(t, target, texels)) {
                ++t;
                continue;
            }
            // A stretch the canvas would sample otherwise: the renderer draws it.
            SDL_RenderGeometryRaw(renderer_, batchTexture_, positions_.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(Color32), uvs_.data(),
                                  2 * sizeof(float), static_cast<int>(positions_.size() / 2), indices_.data() + 3 * t, 6,
                                  sizeof(int));
            queued = true;
            ++t;
            continue;
        }
        if (queued) SDL_RenderFlush(renderer_);
        queued = false;
        TriangleCorner corners[3];
        for (int i = 0; i < 3; ++i) {
            const int k = indices_[3 * t + i];
            corners[i] = {positions_[2 * k], positions_[2 * k + 1], colors_[k], uvs_[2 * k], uvs_[2 * k + 1]};
        }
        if (batchTexture_)
            triangles_.Copy(target, texels, corners);
        else
            triangles_.Fill(target, corners, batchTranslucent_);
    }
    if (batchTexture_) SDL_UnlockTexture(batchTexture_);
    return true;
}

bool DrawContext::DrawRectangle(std::size_t first, const CanvasTarget& target, const TexelSource& texels) {
    // The corners the renderer goes from and to: the top-left and the bottom-right.
    float x0 = positions_[2 * indices_[3 * first]], y0 = positions_[2 * indices_[3 * first] + 1];
    float x1 = x0, y1 = y0;
    int from = indices_[3 * first], to = from;
    for (int i = 0; i < 6; ++i) {
        const int k = indices_[3 * first + i];
        const float x = positions_[2 * k], y = positions_[2 * k + 1];
        // A corner takes over only when it is at least as far in both directions, so any starting
        // corner works: from (8, 0), the corner (0, 0) becomes `from` and (8, 8) becomes `to`.
        if (x <= x0 && y <= y0) from = k, x0 = x, y0 = y;
        if (x >= x1 && y >= y1) to = k, x1 = x, y1 = y;
    }
    // Corners beyond any canvas are left to the renderer, as before.
    constexpr float kFar = 1 << 24;
    // Phrased as a negated "less than" so that NaN fails as well and never reaches the casts to
    // int.
    if (!(std::abs(x0) < kFar && std::abs(y0) < kFar && std::abs(x1) < kFar && std::abs(y1) < kFar)) return false;
    const Color32 c = colors_[from];
    if (!batchTexture_) {
        // As the renderer fills a rectangle: corner and extent cut towards zero, at least a pixel.
        const RectInt rect{static_cast<int>(x0), static_cast<int>(y0), std::max(static_cast<int>(x1 - x0), 1),
                           std::max(static_cast<int>(y1 - y0), 1)};
        // The flag of the whole batch decides, not this rectangle's alpha, in line with the blend
        // mode Flush sets for the renderer.
        if (batchTranslucent_)
            triangles_.BlendRectangle(target, rect, c);
        else
            triangles_.FillRectangle(target, rect, c);
        return true;
    }
    // As the renderer turns the rectangle into a copy, texel for pixel or stretched.
    const float u0 = uvs_[2 * from] * texels.width, v0 = uvs_[2 * from + 1] * texels.height;
    const float u1 = uvs_[2 * to] * texels.width, v1 = uvs_[2 * to + 1] * texels.height;
    for (float texel : {u0, v0, u1, v1})
        if (!(std::abs(texel) < kFar)) return false;
    // On a texture 64 wide, u 0.25 to 0.5 gives x 16 and width 16. The extent runs from the corner
    // after cutting, so texels 16.5 to 32 also give 16 and 16; the landing's extent is taken
    // between the uncut corners.
    const RectInt part{static_cast<int>(u0), static_cast<int>(v0),
                       static_cast<int>(u1 - static_cast<int>(u0)), static_cast<int>(v1 - static_cast<int>(v0))};
    const RectInt landing{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    // A mirrored rectangle has a negative width or height here, which Inside refuses, leaving it
    // to the renderer.
    return Inside(part, texels) && DrawPart(target, batchTexture_, batchVersion_, texels, part, landing, c);
}

void DrawContext::Flush() {
    if (!indices_.empty() && renderer_) {
        // Set only for untextured batches, since a textured one blends by its texture's own mode.
        if (!batchTexture_)
            SDL_SetRenderDrawBlendMode(renderer_, batchTranslucent_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const int vertexCount = static_cast<int>(positions_.size() / 2);
        if (!DrawBatchIntoCanvas() && SDL_RenderGeometryRaw(renderer_, batchTexture_, positions_.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(Color32), uvs_.data(),
                                  2 * sizeof(float), vertexCount, indices_.data(), static_cast<int>(indices_.size()),
                                  sizeof(int)) != 0)
            Log::Error(std::string("drawing failed: ") + SDL_GetError());
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(indices_.size() / 3);
    }
    // Cleared even when drawing failed or there is no renderer, so a bad batch isn't tried again
    // with the next one.
    positions_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
    batchTranslucent_ = false;
}

}  // namespace engine

namespace engine {

namespace {

// The mean colour of each blockSize square of a width x height RGBA picture; the
// blocks of the right and top edges may be cut short.
void AverageBlocks(const std::vector<std::uint8_t>& picture, int width, int height, int blockSize,
                   std::vector<std::uint8_t>& blocks, int columns, int rows) {
    blocks.assign(static_cast<std::size_t>(columns) * rows * 4, 0);
    for (int by = 0; by < rows; ++by) {
        const int y0 = by * blockSize, y1 = std::min(height, y0 + blockSize);
        for (int bx = 0; bx < columns; ++bx) {
            const int x0 = bx * blockSize, x1 = std::min(width, x0 + blockSize);
            // 32 bits hold the sum for blocks of up to about 16.8 million pixels at 255 each.
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* row = picture.data() + (static_cast<std::size_t>(y) * width + x0) * 4;
                for (int x = x0; x < x1; ++x, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            // Only pixels inside the picture count: at width 100 with blocks of 16, the seventh
            // column is 4 wide, so a block of full height there averages 64 pixels.
            const std::uint32_t count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* out = blocks.data() + (static_cast<std::size_t>(by) * columns + bx) * 4;
            // Adding half the count rounds to the nearest value: a sum of 7 over 4 pixels gives 9
            // / 4 = 2 where plain division gives 1.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
}

}  // namespace

void DrawContext::Pixelate(int blockSize) {
    if (blockSize <= 1 || !renderer_) return;
    // The waiting triangles have to be in the picture before it is read back.
    Flush();
    // Blocks of the same logical size on a canvas of any density.
    blockSize = std::max(2, static_cast<int>(std::lround(blockSize * density_)));
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    readBack_.resize(static_cast<std::size_t>(width) * height * 4);
    const SDL_Rect whole{0, 0, width, height};
    if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, readBack_.data(), width * 4) != 0) return;
    // Rounded up so that the edges are covered: 1280 pixels in blocks of 48 need 27 columns, the
    // last with only 32 pixels of picture.
    const int columns = (width + blockSize - 1) / blockSize, rows = (height + blockSize - 1) / blockSize;
    AverageBlocks(readBack_, width, height, blockSize, blocks_, columns, rows);
    // The texture is kept from call to call while the grid stays the same size; after a failed
    // creation it is null, so the next call tries again.
    if (!blockTexture_ || blockWidth_ != columns || blockHeight_ != rows) {
        if (blockTexture_) SDL_DestroyTexture(blockTexture_);
        blockTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, columns, rows);
        if (!blockTexture_) {
            Log::Error(std::string("cannot make the pixelated picture: ") + SDL_GetError());
            return;
        }
        // Nearest sampling keeps each enlarged texel a flat square, and with blending off the
        // blocks replace the picture, alpha included.
        SDL_SetTextureScaleMode(blockTexture_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(blockTexture_, SDL_BLENDMODE_NONE);
        blockWidth_ = columns;
        blockHeight_ = rows;
    }
    SDL_UpdateTexture(blockTexture_, nullptr, blocks_.data(), columns * 4);
    // Whole blocks, so the last ones run off the screen rather than being squeezed.
    const SDL_Rect target{0, 0, columns * blockSize, rows * blockSize};
    SDL_RenderCopy(renderer_, blockTexture_, nullptr, &target);
    ++stats_.drawCalls;
}

}  // namespace engine
