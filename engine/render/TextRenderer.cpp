/*
 * Draws a block of text as one textured quad. The setters and Read only store values; Rasterized
 * hands the text and style to the block, which repaints itself only if something differs, so Draw
 * can call it every time.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

const TextTexture& TextRenderer::Rasterized() {
    block_.Set(text_, style_);
    return block_;
}

void TextRenderer::Draw(DrawContext& context) {
    const TextTexture& block = Rasterized();
    // Empty text leaves a 0 x 0 texture, and the uv division below would then divide by zero.
    if (block.Size().x == 0 || color_.a <= 0.0f) return;
    const Texture& texture = *block.GetTexture();
    const glm::vec2 size = glm::vec2(block.Size()) / pixelsPerUnit_;
    // A 200 x 50 block at 100 pixels per unit is 2 x 0.5 units; with the anchor at (0.5, 0.5) the
    // quad runs from (-1, -0.25) to (1, 0.25).
    const glm::vec2 min = -anchor_ * size;
    // The quad's size comes from layout pixels and only uv from texels, so a denser canvas
    // sharpens the text without enlarging it.
    const glm::vec2 uv = glm::vec2(block.TexelSize()) / glm::vec2(texture.Width(), texture.Height());
    context.DrawQuad(&texture, GetNode()->LocalToWorld(), min, min + size, glm::vec2(0.0f), uv, color_);
}

void TextRenderer::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ReadSorting(fields, reader);
    text_ = reader.Get<std::string>(fields, "text", text_);
    style_.family = reader.Get<std::string>(fields, "font", style_.family);
    style_.size = reader.Get<int>(fields, "fontSize", style_.size);
    if (style_.size <= 0) reader.Fail("field 'fontSize' must be positive");
    style_.wrapWidth = reader.Get<int>(fields, "wrapWidth", style_.wrapWidth);
    const std::string align = reader.Get<std::string>(fields, "align", "Left");
    if (align == "Left")
        style_.align = TextAlign::Left;
    else if (align == "Center")
        style_.align = TextAlign::Center;
    else if (align == "Right")
        style_.align = TextAlign::Right;
    else
        reader.Fail("field 'align' must be \"Left\", \"Center\" or \"Right\"");
    color_ = reader.Color(fields, "color", color_);
    anchor_ = reader.Vec2(fields, "anchor", anchor_);
    pixelsPerUnit_ = reader.Get<float>(fields, "pixelsPerUnit", pixelsPerUnit_);
    if (pixelsPerUnit_ <= 0.0f) reader.Fail("field 'pixelsPerUnit' must be positive");
}

}  // namespace engine
