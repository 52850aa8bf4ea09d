#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/TextTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/QuadCopy.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A text label over its node's rectangle: UTF-8 text in a font family and pixel
// size, placed by a 9-way alignment. Horizontally it wraps at the rectangle's
// width (Wrap) or runs past it (Overflow); vertically it drops the lines that do
// not fit (Truncate) or runs past (Overflow). '\n' breaks lines. The block is
// rasterised at the canvas's scale, so it stays sharp, and again only when the
// text, the style or that scale changes.
class Text : public ComponentT<Text, Graphic> {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& GetText() const { return text_; }
    // The setters of what shapes the block count as a layout change when they change
    // it: a layout group may size the label to its text.
    void SetText(std::string text);
    const std::string& Font() const { return family_; }
    void SetFont(std::string family);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalOverflow overflow) { vertical_ = overflow; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    // The rasterised block, brought up to date.
    const TextTexture& Rasterized();
    // The block's size in canvas units.
    glm::vec2 BlockSize();
    // How many lines are shown (after truncation).
    int VisibleLineCount();
    // Where the shown block lies in the node's local space.
    UiRect DrawnRect();

    glm::vec2 PreferredSize() override;
    void DrawGraphic(DrawContext& context, const glm::mat4& toWorld) override;
    // Fields: text, font (family), fontSize, color, raycastTarget (false unless set),
    // alignment ("UpperLeft" ... "LowerRight"), horizontalOverflow ("Wrap"/"Overflow"),
    // verticalOverflow ("Truncate"/"Overflow"), lineSpacing.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

    Text();

private:
    float Scale() const;
    struct Layout {
        UiRect rect;
        glm::vec2 uvMax{0.0f};
        int lines = 0;
    };
    Layout Place();

    std::string text_;
    std::string family_ = "DejaVu Sans";
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_ = VerticalOverflow::Truncate;
    float lineSpacing_ = 1.0f;
    TextTexture block_;
    QuadCopy copy_;
};

}  // namespace engine
