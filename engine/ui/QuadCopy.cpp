#include "engine/ui/QuadCopy.h"

#include <cmath>

#include "engine/ui/DrawCache.h"

namespace engine {

bool QuadCopy::Draw(DrawContext& context, const Texture& texture, const glm::mat4& toWorld, glm::vec2 min,
                    glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const glm::vec4& color) {
    const glm::vec2 scale = glm::vec2(toWorld[0].x, toWorld[1].y) * context.View().pixelsPerUnit;
    if (toWorld[0].y != 0.0f || toWorld[1].x != 0.0f || scale.x <= 0.0f || scale.y <= 0.0f) return false;
    if (uvBottomRight.x <= uvTopLeft.x || uvBottomRight.y <= uvTopLeft.y) return false;
    RectInt landing;
    if (!context.WholePixelLanding(toWorld, min, max, landing) || landing.width <= 0 || landing.height <= 0)
        return false;
    // The texels the renderer's copy would take: each cut towards zero, after the
    // float error of a coordinate that stands for a whole texel.
    const glm::vec2 texels(texture.Width(), texture.Height());
    auto texel = [](float at) { return static_cast<int>(at + 1e-3f); };
    const RectInt part{texel(uvTopLeft.x * texels.x), texel(uvTopLeft.y * texels.y),
                       texel((uvBottomRight.x - uvTopLeft.x) * texels.x),
                       texel((uvBottomRight.y - uvTopLeft.y) * texels.y)};
    if (part.width <= 0 || part.height <= 0) return false;
    const Texture* picture = &texture;
    RectInt shown = part;
    if (part.width != landing.width || part.height != landing.height) {
        picture = resampled_.For(texture, part, {landing.width, landing.height});
        if (!picture) return false;
        shown = {0, 0, landing.width, landing.height};
    }
    const Color32 tint = ToColor32(color);
    if (const Texture* tinted = tinted_.For(*picture, shown, tint)) {
        DrawCache::Copy(context, *tinted, {0, 0, shown.width, shown.height}, landing, Color32{});
        return true;
    }
    // Even a picture shown as it is goes through the copy: the renderer's own quad
    // would cut its texture coordinates without the float allowance above (an atlas
    // sprite one row too high) and blend through its slower general blitter.
    DrawCache::Copy(context, *picture, shown, landing, tint);
    return true;
}

}  // namespace engine
