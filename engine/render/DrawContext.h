#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/CanvasTriangles.h"
#include "engine/render/StretchedCopies.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;
class Sprite;

// A vertex of a mesh in its node's local space.
struct MeshVertex {
    glm::vec2 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};  // 0-1 from the texture's top-left
};

// A rectangle in logical pixels from the bottom-left.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Lists that a mesh is filled into only to be drawn at once: every such mesh of a
// frame reuses the same pair, which keeps the capacity of the largest.
struct MeshScratch {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int renderers = 0;
};

// What renderers draw into: batches triangles into as few geometry calls as the
// textures allow. The view maps world units to logical pixels (identity for
// screen-space renderers), and the density logical pixels to canvas pixels (2 on a
// double-density canvas). Buffers are kept between frames.
class DrawContext {
public:
    // `canvas` is the software renderer's own target surface when its pixels may be
    // written directly (null otherwise).
    explicit DrawContext(SDL_Renderer* renderer = nullptr, SDL_Surface* canvas = nullptr);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    const ViewTransform& View() const { return view_; }
    void SetView(const ViewTransform& view);

    // Triangles through a local-to-world matrix; `tint` multiplies vertex colours.
    void DrawMesh(const Texture* texture, const glm::mat4& toWorld, std::span<const MeshVertex> vertices,
                  std::span<const int> indices, const glm::vec4& tint = glm::vec4(1.0f));
    // A rectangle from `min` to `max` in local units, with texture coordinates
    // `uvTopLeft`..`uvBottomRight`.
    void DrawQuad(const Texture* texture, const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft,
                  glm::vec2 uvBottomRight, const glm::vec4& color);
    void DrawSprite(const Sprite& sprite, const glm::mat4& toWorld, const glm::vec4& color, bool flipX = false,
                    bool flipY = false);

    // Where the renderer's copy of the upright rectangle `min`..`max` (local units)
    // lands, in whole canvas pixels from the top-left: the software renderer cuts a
    // copy's rectangle to whole pixels. False on a renderer that draws it as it is.
    bool WholePixelLanding(const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max, RectInt& landing) const;
    // `part` of the texture copied onto `target` (canvas pixels from the top-left).
    void CopyTexture(const Texture& texture, const RectInt& part, const RectInt& target, Color32 tint);

    // Clips what follows to a rectangle in logical pixels (nested clips intersect).
    void PushClip(const PixelRect& rect);
    void PopClip();

    // Redraws everything drawn so far as square blocks of `blockSize` logical pixels:
    // the picture is averaged down to one pixel a block and drawn back over the whole
    // screen with nearest sampling (the renderer has no shaders). 1 or less leaves it.
    void Pixelate(int blockSize);

    // The scratch lists, emptied; they hold what is put in them until the next call.
    MeshScratch& Scratch() {
        scratch_.vertices.clear();
        scratch_.indices.clear();
        return scratch_;
    }

    // Sends what is batched.
    void Flush();
    // `density`: canvas pixels a logical pixel.
    void Reset(SDL_Renderer* renderer, SDL_Surface* canvas = nullptr, float density = 1.0f);
    // The renderer was destroyed, and what was made on it: nothing of it is touched again.
    void ForgetRenderer();
    float Density() const { return density_; }
    const RenderStats& Stats() const { return stats_; }
    RenderStats& MutableStats() { return stats_; }

private:
    SDL_Texture* Bind(const Texture* texture);
    void CopySprite(const Sprite& sprite, const glm::mat4& toWorld, const glm::vec4& color, bool flipX, bool flipY);
    void ApplyClip();
    // A clip in logical pixels as canvas pixels from the top-left.
    SDL_Rect CanvasClip(const PixelRect& clip) const;
    // The blending copy of picture `version` written straight into the canvas; false
    // where SDL's is needed.
    bool BlendIntoCanvas(SDL_Texture* texture, unsigned version, const RectInt& part, const RectInt& target,
                         Color32 tint);
    // `part` of locked texels onto `landing`, texel for pixel or stretched as the
    // renderer stretches it; false for a stretch it would sample otherwise.
    bool DrawPart(const CanvasTarget& target, SDL_Texture* texture, unsigned version, const TexelSource& texels,
                  const RectInt& part, const RectInt& landing, Color32 tint);
    // The batch's triangles drawn straight into the canvas (the rectangles the renderer
    // turns into copies still go to it); false where the renderer must draw them.
    bool DrawBatchIntoCanvas();
    // Whether triangles `first` and `first + 1` of the batch make a rectangle the
    // renderer draws as one copy or fill: upright, one colour, texture upright too.
    bool IsRendererRectangle(std::size_t first) const;
    // Such a rectangle drawn into the canvas as the renderer would draw it; false for
    // one it stretches, which it must draw itself.
    bool DrawRectangle(std::size_t first, const CanvasTarget& target, const TexelSource& texels);
    // Hands out the software texture's texels after what SDL holds queued has landed.
    bool LockTexels(SDL_Texture* texture, TexelSource& texels);
    // The canvas pixels a draw may change now: the canvas cut to the clip. False when none.
    bool CanvasClip(RectInt& clip) const;

    // Vertices a batch takes before it is sent (a few dozen units' figures).
    static constexpr std::size_t kBatchVertices = 16384;

    SDL_Renderer* renderer_;
    SDL_Surface* canvas_;
    bool software_ = false;
    float density_ = 1.0f;
    ViewTransform view_;
    SDL_Texture* batchTexture_ = nullptr;
    // Untextured triangles blend only when some vertex is translucent (opaque fills are cheaper).
    bool batchTranslucent_ = false;
    std::vector<float> positions_;  // x, y in target pixels, y down
    std::vector<Color32> colors_;
    std::vector<float> uvs_;
    std::vector<int> indices_;
    std::vector<PixelRect> clips_;
    MeshScratch scratch_;
    CanvasTriangles triangles_;
    StretchedCopies stretched_;
    unsigned batchVersion_ = 0;  // the pixels the batch's texture holds
    RenderStats stats_;
    // Pixelate's buffers and its small picture, kept between frames.
    std::vector<std::uint8_t> readBack_;
    std::vector<std::uint8_t> blocks_;
    SDL_Texture* blockTexture_ = nullptr;
    int blockWidth_ = 0, blockHeight_ = 0;
};

}  // namespace engine
