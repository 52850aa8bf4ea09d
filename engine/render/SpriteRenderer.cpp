/*
 * Hands the sprite to the draw context with the node's world transform, the tint and the flips.
 * Read fills these from a template, and a sprite, colour or flip left out keeps its present value.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

void SpriteRenderer::Draw(DrawContext& context) {
    // A missing texture or an alpha of zero ends the draw before the node's transform is asked
    // for.
    if (!sprite_ || !sprite_->GetTexture() || color_.a <= 0.0f) return;
    context.DrawSprite(*sprite_, GetNode()->LocalToWorld(), color_, flipX_, flipY_);
}

void SpriteRenderer::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ReadSorting(fields, reader);
    const std::string path = reader.Get<std::string>(fields, "sprite", "");
    if (!path.empty()) {
        sprite_ = Resources::Get().Load<Sprite>(path);
        if (!sprite_) reader.Fail("field 'sprite': no sprite '" + path + "'");
    }
    color_ = reader.Color(fields, "color", color_);
    flipX_ = reader.Get<bool>(fields, "flipX", flipX_);
    flipY_ = reader.Get<bool>(fields, "flipY", flipY_);
}

}  // namespace engine
