/*
 * Keeps one scaled copy of part of a texture and hands it out while source, version, part and size
 * all match. For decides between the kept copy, a first request that is only noted, and a call to
 * Resample, which rewrites the pixels and records what they were made from.
 */
#include "engine/ui/ResampledPicture.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The noted request is cleared too, so the next picture again waits for a second matching draw.
void ResampledPicture::Forget() {
    picture_.reset();
    source_ = nullptr;
    sourceVersion_ = 0;
    part_ = askedPart_ = {};
    size_ = asked_ = glm::ivec2(0);
}

const Texture* ResampledPicture::For(const Texture& source, const RectInt& part, glm::ivec2 size) {
    // Also keeps Resample from dividing by a zero size.
    if (size.x <= 0 || size.y <= 0 || part.width <= 0 || part.height <= 0) return nullptr;
    const bool current = picture_ && &source == source_ && source.Version() == sourceVersion_ && part == part_ &&
                         size == size_;
    if (current) return picture_.get();
    // The first draw at a new size or part only notes it.
    if (size != asked_ || part != askedPart_) {
        asked_ = size;
        askedPart_ = part;
        return nullptr;
    }
    Resample(source, part, size);
    return picture_.get();
}

// Bilinear between texel centres, as a filtered stretch samples; nearest for a
// picture meant to stay pixelated.
void ResampledPicture::Resample(const Texture& source, const RectInt& rect, glm::ivec2 size) {
    if (!picture_) picture_ = std::make_shared<Texture>(size.x, size.y);
    else if (picture_->Width() != size.x || picture_->Height() != size.y) picture_->Resize(size.x, size.y);
    picture_->SetSmooth(source.Smooth());
    const std::uint8_t* in = source.Pixels();
    std::uint8_t* out = picture_->Pixels();
    // The part is cut to the source's edges, with x1 and y1 never below x0 and y0, so the clamps
    // below get an ordered range.
    const int x0 = std::clamp(rect.x, 0, std::max(source.Width() - 1, 0));
    const int y0 = std::clamp(rect.y, 0, std::max(source.Height() - 1, 0));
    const int x1 = std::clamp(rect.x + rect.width - 1, x0, std::max(source.Width() - 1, 0));
    const int y1 = std::clamp(rect.y + rect.height - 1, y0, std::max(source.Height() - 1, 0));
    const float stepX = static_cast<float>(rect.width) / static_cast<float>(size.x);
    const float stepY = static_cast<float>(rect.height) / static_cast<float>(size.y);
    auto texel = [&](int x, int y) { return in + (static_cast<std::size_t>(y) * source.Width() + x) * 4; };
    for (int j = 0; j < size.y; ++j) {
        // The half texels line up the centres: 4 texels shown on 2 pixels give a step of 2 and
        // sample at 0.5 and 2.5. Clamping to the part keeps neighbouring pictures in the same
        // texture from bleeding in.
        const float v = std::clamp(static_cast<float>(rect.y) + (static_cast<float>(j) + 0.5f) * stepY - 0.5f,
                                   static_cast<float>(y0), static_cast<float>(y1));
        const int ya = static_cast<int>(v), yb = std::min(ya + 1, y1);
        const float fy = source.Smooth() ? v - static_cast<float>(ya) : 0.0f;
        for (int i = 0; i < size.x; ++i) {
            const float u = std::clamp(static_cast<float>(rect.x) + (static_cast<float>(i) + 0.5f) * stepX - 0.5f,
                                       static_cast<float>(x0), static_cast<float>(x1));
            const int xa = static_cast<int>(u), xb = std::min(xa + 1, x1);
            const float fx = source.Smooth() ? u - static_cast<float>(xa) : 0.0f;
            const std::uint8_t *a = texel(xa, ya), *b = texel(xb, ya), *c = texel(xa, yb), *d = texel(xb, yb);
            std::uint8_t* p = out + (static_cast<std::size_t>(j) * size.x + i) * 4;
            for (int k = 0; k < 4; ++k) {
                const float top = a[k] + (b[k] - a[k]) * fx;
                const float bottom = c[k] + (d[k] - c[k]) * fx;
                // A blend of bytes stays within 0 to 255, so the rounded value fits.
                p[k] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * fy));
            }
        }
    }
    picture_->MarkDirty();
    // These are the keys For compares on the next draw.
    source_ = &source;
    sourceVersion_ = source.Version();
    part_ = rect;
    size_ = size;
}

}  // namespace engine
