/*
 * Draws a label as one textured quad. Rasterized turns the text and style into a block measured in
 * raster pixels, and Place converts that to canvas units, cuts lines that don't fit and aligns the
 * rest. DrawGraphic and the size queries build on those two. Setters that can change the block's
 * size also bump the layout epoch.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRead.h"

namespace engine {

Text::Text() {
    // Labels sit on buttons and panels; they should not take the press themselves.
    SetRaycastTarget(false);
}

namespace {

// Comparing first means that setting the same value every frame causes no new layout.
template <class T, class V>
void SetShaping(const Node* node, T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    LayoutEpoch::Bump(node);
}

}  // namespace

void Text::SetText(std::string text) { SetShaping(GetNode(), text_, std::move(text)); }
void Text::SetFont(std::string family) { SetShaping(GetNode(), family_, std::move(family)); }
void Text::SetFontSize(int size) { SetShaping(GetNode(), fontSize_, size > 0 ? size : 1); }
void Text::SetHorizontalOverflow(HorizontalOverflow overflow) { SetShaping(GetNode(), horizontal_, overflow); }
void Text::SetLineSpacing(float spacing) { SetShaping(GetNode(), lineSpacing_, spacing); }

float Text::Scale() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->RasterScale() : 1.0f;
    // BlockSize and Place divide by the scale, so it must be positive.
    return scale > 0.0f ? scale : 1.0f;
}

const TextTexture& Text::Rasterized() {
    const float scale = Scale();
    TextStyle style;
    style.family = family_;
    // Size 14 at scale 1.5 rasterises at 21 pixels; a tiny scale that rounds to 0 is raised to 1.
    style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
    // Lines align inside the block by the same column that Place uses for the block inside the
    // rectangle.
    const float column = AnchorFraction(alignment_).x;
    style.align = column == 0.0f ? TextAlign::Left : column == 1.0f ? TextAlign::Right : TextAlign::Center;
    style.lineSpacing = lineSpacing_;
    const RectTransform* rect = GetRectTransform();
    // Rounded down so that the wrap width never exceeds a rectangle at least a pixel wide: 100.5
    // units at scale 1.5 is 150.75, so 150 pixels.
    if (horizontal_ == HorizontalOverflow::Wrap && rect)
        style.wrapWidth = std::max(1, static_cast<int>(std::floor(rect->Rect().Width() * scale)));
    block_.Set(text_, style);
    return block_;
}

glm::vec2 Text::BlockSize() { return glm::vec2(Rasterized().Size()) / Scale(); }

Text::Layout Text::Place() {
    const TextTexture& block = Rasterized();
    const glm::vec2 size = glm::vec2(block.Size()) / Scale();
    const RectTransform* transform = GetRectTransform();
    const UiRect area = transform ? transform->Rect() : UiRect{};
    Layout layout;
    layout.lines = block.LineCount();
    float shownHeight = size.y;
    if (vertical_ == VerticalOverflow::Truncate && size.y > area.Height() && layout.lines > 0) {
        // Whole lines only: a line cut in half reads as a different text.
        const float lineHeight = size.y / static_cast<float>(layout.lines);
        // A block 60 high with 4 lines has lines of 15; an area 40 high holds 2.67 of them, so 2
        // are shown, 30 high. The small addend keeps a line that fits exactly from being lost to
        // float rounding.
        layout.lines = std::clamp(static_cast<int>(std::floor(area.Height() / lineHeight + 1e-4f)), 0, layout.lines);
        shownHeight = lineHeight * static_cast<float>(layout.lines);
    }
    const glm::vec2 shown{size.x, shownHeight};
    const glm::vec2 anchor = AnchorFraction(alignment_);
    // The anchor shares out the free space: 100 wide with 60 shown, centred, starts 20 in. When
    // the block is larger the space is negative, so centred text spills evenly over both sides.
    const glm::vec2 min = area.min + (area.Size() - shown) * anchor;
    layout.rect = {min, min + shown};
    const Texture& texture = *block.GetTexture();
    // The text may fill only part of its texture, so uvMax is the used fraction. Truncation
    // shortens it by the same ratio as the quad, which keeps the glyphs unstretched.
    if (texture.Width() > 0 && texture.Height() > 0 && size.y > 0.0f)
        layout.uvMax = glm::vec2(block.TexelSize().x / static_cast<float>(texture.Width()),
                                 block.TexelSize().y * (shownHeight / size.y) / static_cast<float>(texture.Height()));
    return layout;
}

int Text::VisibleLineCount() { return Place().lines; }
UiRect Text::DrawnRect() { return Place().rect; }

glm::vec2 Text::PreferredSize() {
    // The unwrapped extent, as a layout would give the label room for it.
    const HorizontalOverflow kept = horizontal_;
    // Set directly, since SetHorizontalOverflow would bump the layout epoch during a measurement.
    // The block may stay unwrapped until the next Rasterized call, which restores the wrap width.
    horizontal_ = HorizontalOverflow::Overflow;
    const glm::vec2 size = BlockSize();
    horizontal_ = kept;
    return size;
}

void Text::DrawGraphic(DrawContext& context, const glm::mat4& toWorld) {
    const glm::vec4 color = ShownColor();
    // Tested before Place, so an empty or fully transparent label costs no rasterising.
    if (text_.empty() || color.a <= 0.0f) return;
    const Layout layout = Place();
    if (layout.lines == 0 || layout.rect.Width() <= 0.0f) return;
    // Place has just run with the same text and style, so this texture matches the layout's uvMax.
    const Texture& block = *Rasterized().GetTexture();
    if (copy_.Draw(context, block, toWorld, layout.rect.min, layout.rect.max, glm::vec2(0.0f), layout.uvMax, color))
        return;
    DrawCache::Interrupt(context);
    context.DrawQuad(&block, toWorld, layout.rect.min, layout.rect.max, glm::vec2(0.0f), layout.uvMax, color);
}

void Text::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ReadGraphic(fields, reader);
    text_ = reader.Get<std::string>(fields, "text", text_);
    family_ = reader.Get<std::string>(fields, "font", family_);
    fontSize_ = reader.Get<int>(fields, "fontSize", fontSize_);
    // A template with a size of 0 or less is reported, whereas SetFontSize raises it to 1.
    if (fontSize_ <= 0) reader.Fail("field 'fontSize' must be positive");
    alignment_ = ReadEnum(reader, fields, "alignment", kTextAnchorNames, alignment_);
    horizontal_ = ReadEnum(reader, fields, "horizontalOverflow", {"Wrap", "Overflow"}, horizontal_);
    vertical_ = ReadEnum(reader, fields, "verticalOverflow", {"Truncate", "Overflow"}, vertical_);
    lineSpacing_ = reader.Get<float>(fields, "lineSpacing", lineSpacing_);
}

}  // namespace engine
