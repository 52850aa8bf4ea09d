/*
 * Lays rows of ARGB texels or a single colour over canvas pixels, with two kinds of rounding. The
 * plain path shifts products right by 8, while the tinted path and the colour fill use Div255, so
 * their results can differ slightly. With SSE2 the row functions take four pixels at a time and
 * leave the rest to scalar code, which has to give the same figures. The block functions step
 * through rows by pitch. Only BlendPart clips; the others expect spans that lie inside both
 * pictures.
 */
#include "engine/render/CanvasBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Each channel c = (s * a >> 8) + (d * (255 - a) >> 8); alpha uses 255 for a.
std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d) {
    // The two early returns change the result, not just the speed. The arithmetic below would turn
    // an opaque 255 into 254, and a canvas value of 200 under a clear texel into 199.
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
        const std::uint32_t weight = shift == 24 ? 255u : a;
        // With a = 128, a source of 200 over 100 gives 100 + 49 = 149. An opaque canvas alpha
        // becomes 127 + 126 = 253. The sum stays below 256, so nothing carries into the next
        // channel.
        out |= (((sc * weight) >> 8) + ((dc * (255u - a)) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels at a time, the same arithmetic in 16-bit lanes.
void BlendRow(const std::uint32_t* source, std::uint32_t* target, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // In each pixel's four lanes (B, G, R, A), the alpha lane weighs the source by 255.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    int x = 0;
    // The loads and stores are the unaligned kind, since a span may start at any pixel. A width of
    // 10 makes two groups here and leaves two pixels for the last loop.
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        // These shortcuts need all four pixels to agree; mixed groups are put right by the masks
        // further down.
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        // Each pixel's alpha in all four of its 16-bit lanes.
        const __m128i a16 = _mm_packs_epi32(alpha, alpha);  // a0 a1 a2 a3 a0 a1 a2 a3
        const __m128i aLo = _mm_unpacklo_epi16(a16, a16);   // a0 a0 a1 a1 a2 a2 a3 a3
        // Doubling the pairs again gives each pixel its alpha in four lanes: pixels 0 and 1 here,
        // 2 and 3 in the next line.
        const __m128i aPix01 = _mm_unpacklo_epi32(aLo, aLo);
        const __m128i aPix23 = _mm_unpackhi_epi32(aLo, aLo);
        auto blend = [&](__m128i s16, __m128i d16, __m128i a) {
            const __m128i sw = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full));
            const __m128i dw = _mm_sub_epi16(full, a);
            // The largest product, 255 * 255 = 65025, fits an unsigned 16-bit lane, so the low
            // half of the multiplication is the whole of it. The shift must be the logical one, as
            // such a product has its top bit set.
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sw), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, dw), 8));
        };
        const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aPix01);
        const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aPix23);
        __m128i out = _mm_packus_epi16(lo, hi);
        // Clear pixels get the canvas back and opaque ones the source, as BlendPixel's early
        // returns do. Without this they would come out one too low in a mixed group.
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), out);
    }
    for (; x < width; ++x) target[x] = BlendPixel(source[x], target[x]);
}
#else
void BlendRow(const std::uint32_t* source, std::uint32_t* target, int width) {
    for (int x = 0; x < width; ++x) target[x] = BlendPixel(source[x], target[x]);
}
#endif

// Tints the texel, multiplies its colour by the tinted alpha, then adds the canvas's share. No
// colour exceeds sa after that, and the canvas adds at most 255 - sa, so the sums fit a byte and
// can be packed without clamping. At sa = 128 an opaque canvas stays opaque: 128 + 127 = 255.
void BlendPixelsTinted(const std::uint32_t* source, std::uint32_t* target, int width, const std::uint8_t tint[4]) {
    const std::uint32_t mr = tint[0], mg = tint[1], mb = tint[2], ma = tint[3];
    for (int x = 0; x < width; ++x) {
        const std::uint32_t s = source[x], d = target[x];
        std::uint32_t sa = Div255((s >> 24) * ma);
        std::uint32_t sr = Div255(((s >> 16) & 255u) * mr), sg = Div255(((s >> 8) & 255u) * mg), sb = Div255((s & 255u) * mb);
        if (sa < 255) {
            sr = Div255(sr * sa);
            sg = Div255(sg * sa);
            sb = Div255(sb * sa);
        }
        const std::uint32_t keep = 255u - sa;
        const std::uint32_t r = sr + Div255(keep * ((d >> 16) & 255u)), g = sg + Div255(keep * ((d >> 8) & 255u));
        const std::uint32_t b = sb + Div255(keep * (d & 255u)), a = sa + Div255(keep * (d >> 24));
        target[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

#if defined(__SSE2__)
// Div255 in each 16-bit lane (every lane at most 255 * 255).
inline __m128i Div255Lanes(__m128i x) {
    // The sum can't overflow a lane: at the largest input it is 65025 + 1 + 254 = 65280.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes (B, G, R, A each): tinted, premultiplied and laid over
// `d`. Premultiplying by an alpha of 255 leaves a channel as it is, so it needs no test.
inline __m128i BlendTintedLanes(__m128i s, __m128i d, __m128i tint) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i m = Div255Lanes(_mm_mullo_epi16(s, tint));
    // Copies each pixel's tinted alpha, its fourth lane, over all four of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i premultiplied = Div255Lanes(_mm_mullo_epi16(m, a));
    // The alpha lane takes the alpha itself; the premultiplied one holds alpha times alpha.
    const __m128i p = _mm_or_si128(_mm_andnot_si128(alphaLane, premultiplied), _mm_and_si128(alphaLane, a));
    return _mm_add_epi16(p, Div255Lanes(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
}

void BlendRowTinted(const std::uint32_t* source, std::uint32_t* target, int width, const std::uint8_t tint[4]) {
    const __m128i zero = _mm_setzero_si128();
    // The tint arrives as red, green, blue, alpha, but the lanes run B, G, R, A from the lowest,
    // and this call lists the highest first.
    const __m128i t = _mm_set_epi16(tint[3], tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2]);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        // Here the skip only saves work: with a source alpha of 0 the arithmetic gives each canvas
        // channel back exactly, as Div255(255 * d) is d.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        // Four clear texels leave the canvas as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        const __m128i lo = BlendTintedLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), t);
        const __m128i hi = BlendTintedLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), t);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_packus_epi16(lo, hi));
    }
    // Takes the last zero to three pixels; a width of 0 does nothing.
    BlendPixelsTinted(source + x, target + x, width - x, tint);
}
#else
void BlendRowTinted(const std::uint32_t* source, std::uint32_t* target, int width, const std::uint8_t tint[4]) {
    BlendPixelsTinted(source, target, width, tint);
}
#endif

}  // namespace

void BlendSpanOver(const std::uint32_t* source, std::uint32_t* target, int width) { BlendRow(source, target, width); }

void BlendSpanTinted(const std::uint32_t* source, std::uint32_t* target, int width, const std::uint8_t tint[4]) {
    BlendRowTinted(source, target, width, tint);
}

void BlendSpanColour(Color32 colour, std::uint32_t* target, int width) {
    if (colour.a == 0) return;  // a clear colour leaves the canvas as it is
    static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
    const std::uint32_t texel = (std::uint32_t{colour.a} << 24) | (std::uint32_t{colour.r} << 16) |
                                (std::uint32_t{colour.g} << 8) | colour.b;
    // Four copies, so that BlendPixelsTinted can read up to four texels at a time from this small
    // array.
    const std::uint32_t texels[4] = {texel, texel, texel, texel};
    int x = 0;
#if defined(__SSE2__)
    // The premultiplied colour and the canvas's share are the same at every pixel.
    const std::uint32_t a = colour.a;
    const __m128i premultiplied = _mm_set_epi16(a, Div255(colour.r * a), Div255(colour.g * a), Div255(colour.b * a), a,
                                                Div255(colour.r * a), Div255(colour.g * a), Div255(colour.b * a));
    // An opaque colour makes this 0, so the canvas is simply replaced.
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        const __m128i lo = _mm_add_epi16(premultiplied, Div255Lanes(_mm_mullo_epi16(keep, _mm_unpacklo_epi8(d, zero))));
        const __m128i hi = _mm_add_epi16(premultiplied, Div255Lanes(_mm_mullo_epi16(keep, _mm_unpackhi_epi8(d, zero))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_packus_epi16(lo, hi));
    }
#endif
    // Finishes the last few pixels after the SSE2 loop, or does the whole row without SSE2.
    // Tinting by white leaves a channel unchanged, so both ways agree. The min keeps the final
    // step inside the row.
    for (; x < width; x += 4) BlendPixelsTinted(texels, target + x, std::min(4, width - x), kWhite);
}

// Both pitches count pixels, not bytes. The row offset is worked out in ptrdiff_t so that a tall
// picture doesn't overflow an int.
void BlendOverTinted(const std::uint32_t* source, int sourcePitch, PixelSpan target, int width, int height,
                     const std::uint8_t tint[4]) {
    for (int y = 0; y < height; ++y)
        BlendRowTinted(source + static_cast<std::ptrdiff_t>(y) * sourcePitch,
                       target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, width, tint);
}

void BlendOver(const std::uint32_t* source, int sourcePitch, PixelSpan target, int width, int height) {
    for (int y = 0; y < height; ++y)
        BlendRow(source + static_cast<std::ptrdiff_t>(y) * sourcePitch,
                 target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, width);
}

void BlendPart(const CanvasTarget& target, const TexelSource& texels, const RectInt& part, const RectInt& landing,
               Color32 tint) {
    const RectInt& clip = target.clip;
    const int x0 = std::max(clip.x, landing.x), y0 = std::max(clip.y, landing.y);
    const int x1 = std::min(clip.x + clip.width, landing.x + landing.width);
    const int y1 = std::min(clip.y + clip.height, landing.y + landing.height);
    // Nothing is left when the landing misses the clip or only touches its edge.
    if (x1 <= x0 || y1 <= y0) return;
    // Moves into the part by as much as the clip cut off the landing's left and top. With part.x
    // 10, landing.x -3, a width of 8 and a clip from 0, drawing starts at texel 13 and covers five
    // columns.
    const std::uint32_t* source =
        texels.texels + static_cast<std::ptrdiff_t>(part.y + y0 - landing.y) * texels.pitch + (part.x + x0 - landing.x);
    const PixelSpan into{target.pixels.pixels + static_cast<std::ptrdiff_t>(y0) * target.pixels.pitch + x0,
                         target.pixels.pitch};
    const std::uint8_t factors[4] = {tint.r, tint.g, tint.b, tint.a};
    // The default colour selects the plain path. This settles the rounding as well as the speed,
    // since tinting by white through the other path can give slightly different pixels.
    if (tint == Color32{})
        BlendOver(source, texels.pitch, into, x1 - x0, y1 - y0);
    else
        BlendOverTinted(source, texels.pitch, into, x1 - x0, y1 - y0, factors);
}

}  // namespace engine
