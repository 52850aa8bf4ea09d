#pragma once
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// A part of a picture with a colour and alpha multiplied in, as the renderer would
// multiply them on the way: drawn untinted, the software renderer takes its plain
// blending copy instead of the per-pixel modulating one, several times slower. It is
// made again only when the picture, its pixels, the part or the tint change, and only
// once a tint has held for two draws, so a colour or a fade that is being animated
// stays on the renderer's own modulation.
class TintedCopy {
public:
    TintedCopy() = default;
    // A copied graphic makes its own: sharing one, a change of either would redraw the other's.
    TintedCopy(const TintedCopy&) {}
    TintedCopy& operator=(const TintedCopy&) {
        Forget();
        return *this;
    }

    // The tinted picture of `part` of `source`, or null while it is the renderer's to tint.
    const Texture* For(const Texture& source, const RectInt& part, Color32 tint);

private:
    void Forget();
    void Bake(const Texture& source, const RectInt& part, Color32 tint);

    std::shared_ptr<Texture> picture_;
    const Texture* source_ = nullptr;
    unsigned sourceVersion_ = 0;
    RectInt part_;
    Color32 tint_;
    Color32 asked_;
};

}  // namespace engine
