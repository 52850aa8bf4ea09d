#pragma once
#include <glm/glm.hpp>

#include "engine/render/DrawContext.h"
#include "engine/ui/ResampledPicture.h"
#include "engine/ui/TintedCopy.h"

namespace engine {

// Draws a graphic's upright textured rectangle as a plain texel-for-texel copy where
// it can: resampled once to the whole pixels the software renderer lands it on, and
// with a steady colour baked in. The picture lands where the renderer's stretched,
// tinted copy did; each graphic keeps its own copies.
class QuadCopy {
public:
    // False when the renderer's own draw is the one to make (this frame).
    bool Draw(DrawContext& context, const Texture& texture, const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max,
              glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const glm::vec4& color);

private:
    ResampledPicture resampled_;
    TintedCopy tinted_;
};

}  // namespace engine
