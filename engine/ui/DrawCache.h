#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawContext;

// Draws its node and the nodes below it as one picture while they look the same as
// on the frame before: a button of several layers (frame, portrait, ring, badge,
// labels) then costs one blend a pixel instead of one a layer. Each frame the
// graphics still work out their plain copies (picture, part, landing, tint); while
// that list is the last frame's, the copies are flattened once and the flattened
// picture is drawn instead. Any other draw in the group (a mesh, a clip, a tint the
// renderer modulates) draws the group as it is for that frame.
//
// The flattened picture shows every pixel as the layers did: where a layer is
// opaque, the layers from it up are blended in advance with the canvas's own
// arithmetic; where only one translucent layer covers the pixel, that texel is kept
// to be blended over whatever lies below. A group in which two translucent layers
// overlap with nothing opaque under them is drawn layer by layer. Only the canvas's
// alpha (never shown) can differ: a pixel worked out in advance is written opaque.
class DrawCache : public ComponentT<DrawCache> {
public:
    // The tree walk brackets the group's drawing with these. Begin is false (and End
    // is not to be called) when a cache above is already recording.
    bool Begin();
    void End(DrawContext& context);
    // Stops recording without drawing (the group's drawing failed).
    void Abandon();

    // A graphic's plain copy of `part` of `texture` onto `target` (canvas pixels):
    // kept by the cache drawing, or drawn at once when none is.
    static void Copy(DrawContext& context, const Texture& texture, const RectInt& part, const RectInt& target,
                     Color32 tint);
    // A draw other than a plain copy comes next: what the cache kept is drawn first
    // and the rest of its group draws as it is, this frame.
    static void Interrupt(DrawContext& context);
    static bool Recording() { return recording_ != nullptr; }

    // Whether the last frame drew the flattened picture.
    bool DrewFlattened() const { return drewFlattened_; }

    void OnDisable() override;
    // No fields.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    struct Command {
        const Texture* texture = nullptr;
        unsigned version = 0;
        RectInt part, target;
        Color32 tint;
        bool operator==(const Command&) const = default;
    };
    void Replay(DrawContext& context, const std::vector<Command>& commands) const;
    bool Flatten();
    void Forget();

    std::vector<Command> commands_;  // this frame's copies
    std::vector<Command> last_;      // the frame before's
    bool interrupted_ = false;
    bool flatValid_ = false;
    bool flatRefused_ = false;
    bool drewFlattened_ = false;
    std::shared_ptr<Texture> flat_;
    RectInt flatTarget_;
    // What each pixel of the group holds while flattening, kept for the next time.
    std::vector<std::uint32_t> values_;
    std::vector<std::uint8_t> kinds_;

    static inline DrawCache* recording_ = nullptr;
};

}  // namespace engine
