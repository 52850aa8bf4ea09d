#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string family = "DejaVu Sans";
    int size = 24;                    // pixels
    TextAlign align = TextAlign::Left;  // of the lines within the block
    int wrapWidth = 0;                // pixels; 0 breaks lines only at '\n'
    float lineSpacing = 1.0f;         // times the font's line height
    bool operator==(const TextStyle&) const = default;
};

// A block of UTF-8 text rasterised into a texture of white glyphs (tint it when
// drawing, so a colour change costs nothing). It is rasterised again only when the
// text, the style or the canvas's density changes; characters the font lacks
// (Chinese in a Latin family) come from the fallback fonts. The block is laid out in
// the style's pixels; its picture is drawn at the canvas's density (twice the
// texels on a double-density canvas), so the glyphs are sharp on every display.
class TextTexture {
public:
    TextTexture();
    // A copy has its own texture, rasterised when first asked.
    TextTexture(const TextTexture& other);
    TextTexture& operator=(const TextTexture&) = delete;
    // True when it had to rasterise.
    bool Set(std::string_view text, const TextStyle& style);
    const std::string& Text() const { return text_; }
    const TextStyle& Style() const { return style_; }
    // The texture may be larger than the text; Size() is the text's extent in pixels.
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    glm::ivec2 Size() const { return size_; }
    // The texels that hold Size(): Size() at the density the picture was drawn at.
    glm::ivec2 TexelSize() const { return texelSize_; }
    int LineCount() const { return lineCount_; }
    // How many times it rasterised.
    int RenderCount() const { return renderCount_; }

private:
    // A run of glyphs of one font on a line, measured as SDL_ttf will draw it.
    struct Run {
        TTF_Font* font;
        char32_t first;  // picks the same font at another density
        std::string utf8;
        int x, width;
    };
    void Rasterize();
    void Paint(TTF_Font* primary);

    std::string text_;
    TextStyle style_;
    bool valid_ = false;
    std::shared_ptr<Texture> texture_;
    glm::ivec2 size_{0};
    glm::ivec2 texelSize_{0};
    float density_ = 1.0f;
    // The layout, kept while it is painted.
    std::vector<std::vector<Run>> runs_;
    std::vector<int> widths_;
    int lineHeight_ = 1;
    int lineCount_ = 0;
    int renderCount_ = 0;
};

}  // namespace engine
