#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// A sprite's picture resampled once to the whole-pixel size an image shows it at:
// the software renderer then copies it texel for texel instead of stretching it
// (through a scratch picture, with filtering) on every draw. It is made again only
// when the sprite, its pixels or the size change, and only once a size has held
// for two draws, so a size that is being animated stays on the renderer's stretch.
class ResampledSprite {
public:
    ResampledSprite() = default;
    // A copied image makes its own picture: sharing one, a sprite change of either
    // would redraw the other's.
    ResampledSprite(const ResampledSprite&) {}
    ResampledSprite& operator=(const ResampledSprite&) {
        Forget();
        return *this;
    }

    // The picture at `size` pixels, or null while there is none to use yet.
    const Texture* For(const Sprite& sprite, glm::ivec2 size);

private:
    void Forget();
    void Resample(const Sprite& sprite, glm::ivec2 size);

    std::shared_ptr<Texture> picture_;
    const Texture* source_ = nullptr;
    unsigned sourceVersion_ = 0;
    RectInt sourceRect_;
    glm::ivec2 size_{0};
    glm::ivec2 asked_{0};
};

}  // namespace engine
