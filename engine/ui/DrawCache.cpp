/*
 * Records the plain copies a group draws in a frame and, once two frames in a row give the same
 * list, replaces them with one picture blended in advance. Begin makes a cache the single recorder
 * shared through recording_, Copy adds to its list, and End compares that list with the last one
 * and draws. A first or changed list is replayed as it is; the next equal one is flattened, and
 * later equal ones reuse the result. Interrupt gives up recording for the frame so that the
 * drawing order holds.
 */
#include "engine/ui/DrawCache.h"

#include <algorithm>

#include "engine/render/CanvasBlend.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {

// What the layers so far make of one pixel of the group.
enum Kind : std::uint8_t {
    kUntouched,    // nothing drawn: the canvas below shows
    kOneLayer,     // one translucent texel, to blend over the canvas below
    kWorkedOut,    // an opaque layer and what lies over it: the canvas below is hidden
    kLayered,      // two translucent texels over the canvas below: not flattened
};

// Packs by shifts, so the result doesn't depend on the machine's byte order: bytes 10 20 30 ff
// (hex) become 0xff102030.
std::uint32_t Argb(const std::uint8_t* rgba) {
    return static_cast<std::uint32_t>(rgba[3]) << 24 | static_cast<std::uint32_t>(rgba[0]) << 16 |
           static_cast<std::uint32_t>(rgba[1]) << 8 | rgba[2];
}

void PutRgba(std::uint8_t* rgba, std::uint32_t argb) {
    rgba[0] = static_cast<std::uint8_t>(argb >> 16);
    rgba[1] = static_cast<std::uint8_t>(argb >> 8);
    rgba[2] = static_cast<std::uint8_t>(argb);
    rgba[3] = static_cast<std::uint8_t>(argb >> 24);
}

// One more layer's texel over what the pixel holds, as the canvas would blend it.
void Layer(std::uint8_t& kind, std::uint32_t& value, std::uint32_t texel) {
    const std::uint32_t alpha = texel >> 24;
    if (alpha == 0) return;
    // An opaque texel hides everything before it, so even a pixel already marked kLayered can be
    // flattened again.
    if (alpha == 255) {
        kind = kWorkedOut;
        value = texel;
        return;
    }
    switch (kind) {
        case kUntouched:
            kind = kOneLayer;
            value = texel;
            break;
        case kWorkedOut:
            BlendOver(&texel, 1, PixelSpan{&value, 1}, 1, 1);
            break;
        // Reached from kOneLayer and kLayered. The value keeps only the first texel, which does no
        // harm because Flatten refuses a group with such a pixel left.
        default:
            kind = kLayered;
            break;
    }
}

RectInt Union(const RectInt& a, const RectInt& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// A nested cache gets false and changes nothing, so its copies go into the list of the cache
// above.
bool DrawCache::Begin() {
    if (recording_) return false;
    recording_ = this;
    commands_.clear();
    interrupted_ = false;
    return true;
}

void DrawCache::Copy(DrawContext& context, const Texture& texture, const RectInt& part, const RectInt& target,
                     Color32 tint) {
    DrawCache* cache = recording_;
    if (!cache || cache->interrupted_) {
        context.CopyTexture(texture, part, target, tint);
        return;
    }
    // Only the texture's address is kept, so the texture must live until End or Interrupt has
    // drawn the list. The version makes commands differ when the same texture reports another one.
    cache->commands_.push_back({&texture, texture.Version(), part, target, tint});
}

void DrawCache::Interrupt(DrawContext& context) {
    DrawCache* cache = recording_;
    if (!cache || cache->interrupted_) return;
    // The kept copies go out before the caller's own draw, which must land on top of them. The
    // flag then sends later copies straight to the context and stops a second replay.
    cache->Replay(context, cache->commands_);
    cache->interrupted_ = true;
}

void DrawCache::End(DrawContext& context) {
    recording_ = nullptr;
    drewFlattened_ = false;
    if (interrupted_) {
        // The list is incomplete after an interruption, so nothing may be compared with it on the
        // next frame.
        Forget();
        return;
    }
    if (commands_ != last_) {
        flatValid_ = flatRefused_ = false;
        Replay(context, commands_);
        // Swapping keeps both vectors' storage in use; Begin clears the older list before the next
        // recording.
        std::swap(commands_, last_);
        return;
    }
    // The same copies as the frame before: flattened once, then drawn as one.
    if (!flatValid_ && !flatRefused_) {
        flatValid_ = Flatten();
        // Remembers a refusal too, so a group that can't be flattened isn't tried again until its
        // list changes or is forgotten.
        flatRefused_ = !flatValid_;
    }
    if (!flatValid_) {
        Replay(context, commands_);
        return;
    }
    context.CopyTexture(*flat_, {0, 0, flatTarget_.width, flatTarget_.height}, flatTarget_, Color32{});
    drewFlattened_ = true;
}

void DrawCache::Replay(DrawContext& context, const std::vector<Command>& commands) const {
    for (const Command& c : commands) context.CopyTexture(*c.texture, c.part, c.target, c.tint);
}

bool DrawCache::Flatten() {
    if (commands_.empty()) return false;
    RectInt bounds = commands_.front().target;
    for (const Command& c : commands_) {
        // Only untinted copies texel for pixel, from within their pictures, blend as
        // the flattening does.
        const bool plain = c.tint == Color32{} && c.part.width == c.target.width &&
                           c.part.height == c.target.height && c.part.x >= 0 && c.part.y >= 0 &&
                           c.part.x + c.part.width <= c.texture->Width() && c.part.y + c.part.height <= c.texture->Height();
        if (!plain || c.target.width <= 0 || c.target.height <= 0) return false;
        bounds = Union(bounds, c.target);
    }
    const std::size_t size = static_cast<std::size_t>(bounds.width) * bounds.height;
    values_.assign(size, 0);
    kinds_.assign(size, kUntouched);
    for (const Command& c : commands_) {
        for (int y = 0; y < c.target.height; ++y) {
            const std::uint8_t* texel = c.texture->Pixels() + (static_cast<std::size_t>(c.part.y + y) * c.texture->Width() + c.part.x) * 4;
            // Index of the row's first pixel within the bounds: with bounds at (10, 20) and 100
            // wide, a target at (15, 22) starts at 2 * 100 + 5 = 205.
            const std::size_t row = static_cast<std::size_t>(c.target.y - bounds.y + y) * bounds.width + (c.target.x - bounds.x);
            for (int x = 0; x < c.target.width; ++x, texel += 4) Layer(kinds_[row + x], values_[row + x], Argb(texel));
        }
    }
    // One such pixel refuses the whole group, since the pixel's single stored texel can't stand
    // for both layers.
    if (std::find(kinds_.begin(), kinds_.end(), static_cast<std::uint8_t>(kLayered)) != kinds_.end()) return false;
    if (!flat_) flat_ = std::make_shared<Texture>(bounds.width, bounds.height);
    else flat_->Resize(bounds.width, bounds.height);
    std::uint8_t* out = flat_->Pixels();
    for (std::size_t i = 0; i < size; ++i, out += 4) {
        // Worked out: written whole, whatever lies below.
        const std::uint32_t value = kinds_[i] == kWorkedOut ? values_[i] | 0xff000000u : kinds_[i] == kOneLayer ? values_[i] : 0u;
        PutRgba(out, value);
    }
    flat_->MarkDirty();
    flatTarget_ = bounds;
    return true;
}

void DrawCache::Abandon() {
    // Disabling a nested cache must not stop a cache above it, so the recorder is cleared only
    // when it is this one.
    if (recording_ == this) recording_ = nullptr;
    Forget();
}

void DrawCache::Forget() {
    // The flattened texture itself stays allocated; Flatten resizes it when it is next needed.
    last_.clear();
    flatValid_ = flatRefused_ = false;
}

void DrawCache::OnDisable() { Abandon(); }

void DrawCache::Read(const nlohmann::json&, TemplateReader&) {}

}  // namespace engine
