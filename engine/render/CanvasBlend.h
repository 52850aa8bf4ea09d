#pragma once
#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// ARGB8888 pixels, as the software canvas and its textures hold them.
struct PixelSpan {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
};

// A picture draws take their texels from: ARGB8888 rows from the top.
struct TexelSource {
    const std::uint32_t* texels = nullptr;
    int pitch = 0;  // in texels
    int width = 0, height = 0;
};

// Where triangles land: the canvas, and the part of it they may change (inside it).
struct CanvasTarget {
    PixelSpan pixels;
    RectInt clip;
};

// x / 255 for 0 <= x <= 65534, cut towards zero, without a division.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Blends a width x height block of `source` over `target` with the source's own
// alpha, exactly as SDL's software blitter does for an unmodulated blending copy
// between two ARGB8888 pictures (the same per-channel rounding, a fully opaque texel
// copied whole, a clear one skipped), without its per-copy set-up.
void BlendOver(const std::uint32_t* source, int sourcePitch, PixelSpan target, int width, int height);

// The same with the source's colour and alpha multiplied by `tint` (0-255 each, in
// the order red, green, blue, alpha), as SDL's modulating blend rounds them: each
// step divided by 255 and cut towards zero.
void BlendOverTinted(const std::uint32_t* source, int sourcePitch, PixelSpan target, int width, int height,
                     const std::uint8_t tint[4]);

// One row of each: `width` pixels of `source` over as many of `target`.
void BlendSpanOver(const std::uint32_t* source, std::uint32_t* target, int width);
void BlendSpanTinted(const std::uint32_t* source, std::uint32_t* target, int width, const std::uint8_t tint[4]);

// One colour laid over `width` pixels as the renderer's blending fill lays it: the
// tinted blend of a texel of that colour, tinted by white.
void BlendSpanColour(Color32 colour, std::uint32_t* target, int width);

// `part` of the texels (inside them) copied whole onto `landing`, a rectangle of the
// canvas of the same size, cut to the target's clip: SDL's blending copy, plain when
// `tint` is opaque white, else tinted.
void BlendPart(const CanvasTarget& target, const TexelSource& texels, const RectInt& part, const RectInt& landing,
               Color32 tint);

}  // namespace engine
