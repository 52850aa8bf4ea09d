/*
 * Keeps one tinted copy of a picture part and decides at each draw whether it can be used. For
 * returns the copy while source, version, part and tint all match, and otherwise returns null or
 * calls Bake to remake it.
 */
#include "engine/ui/TintedCopy.h"

#include <algorithm>

namespace engine {

namespace {
constexpr Color32 kUntinted{255, 255, 255, 255};
}

void TintedCopy::Forget() {
    picture_.reset();
    source_ = nullptr;
    sourceVersion_ = 0;
    part_ = {};
    tint_ = asked_ = kUntinted;
}

const Texture* TintedCopy::For(const Texture& source, const RectInt& part, Color32 tint) {
    if (tint == kUntinted || part.width <= 0 || part.height <= 0) {
        // Forgetting the noted tint makes a later one that needs baking wait its two draws again.
        asked_ = kUntinted;
        return nullptr;
    }
    const bool current = picture_ && &source == source_ && source.Version() == sourceVersion_ && part == part_ &&
                         tint == tint_;
    if (current) return picture_.get();
    // The first draw with a new tint only notes it.
    if (tint != asked_) {
        // A fade that brings a different tint at each draw ends here every time and never bakes.
        asked_ = tint;
        return nullptr;
    }
    Bake(source, part, tint);
    return picture_.get();
}

// The renderer's own arithmetic: each channel times the tint's, divided by 255 and
// truncated, alpha likewise.
void TintedCopy::Bake(const Texture& source, const RectInt& part, Color32 tint) {
    const int x0 = std::clamp(part.x, 0, source.Width()), y0 = std::clamp(part.y, 0, source.Height());
    // A part 30 wide at x = 50 of a 64-wide source is cut to 14.
    const int width = std::clamp(part.width, 0, source.Width() - x0);
    const int height = std::clamp(part.height, 0, source.Height() - y0);
    if (!picture_) picture_ = std::make_shared<Texture>(width, height);
    else if (picture_->Width() != width || picture_->Height() != height) picture_->Resize(width, height);
    picture_->SetSmooth(source.Smooth());
    const std::uint8_t factor[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source.Pixels() + (static_cast<std::size_t>(y0 + y) * source.Width() + x0) * 4;
        std::uint8_t* out = picture_->Pixels() + static_cast<std::size_t>(y) * width * 4;
        // Four bytes a pixel, so i % 4 picks the channel: 200 tinted by 128 gives 100.
        for (int i = 0; i < width * 4; ++i) out[i] = static_cast<std::uint8_t>(in[i] * factor[i % 4] / 255);
    }
    picture_->MarkDirty();
    source_ = &source;
    sourceVersion_ = source.Version();
    // Stored as asked for, not clamped, so that the comparison in For matches next time.
    part_ = part;
    tint_ = tint;
}

}  // namespace engine
