#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// A part of a picture resampled once to the whole-pixel size it is shown at: the
// software renderer then copies it texel for texel instead of stretching it (through
// a scratch picture, with filtering) on every draw. It is made again only when the
// picture, its pixels, the part or the size change, and only once a part and size
// have held for two draws, so a size that is being animated stays on the renderer's
// stretch.
class ResampledPicture {
public:
    ResampledPicture() = default;
    // A copied graphic makes its own picture: sharing one, a change of either would
    // redraw the other's.
    ResampledPicture(const ResampledPicture&) {}
    ResampledPicture& operator=(const ResampledPicture&) {
        Forget();
        return *this;
    }

    // `part` of `source` at `size` pixels, or null while there is none to use yet.
    const Texture* For(const Texture& source, const RectInt& part, glm::ivec2 size);

private:
    void Forget();
    void Resample(const Texture& source, const RectInt& part, glm::ivec2 size);

    std::shared_ptr<Texture> picture_;
    const Texture* source_ = nullptr;
    unsigned sourceVersion_ = 0;
    RectInt part_;
    glm::ivec2 size_{0};
    RectInt askedPart_;
    glm::ivec2 asked_{0};
};

}  // namespace engine
