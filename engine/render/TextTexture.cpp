/*
 * Turns a string into a texture of white glyphs whose alpha carries the shapes, leaving the colour
 * to the drawing code. Set repaints only when the text, style or canvas density differs from the
 * last time. Rasterize decodes the text, picks a font for each character, wraps the glyphs into
 * lines and groups them into runs of one font. Paint then draws the runs at the canvas density,
 * and Stamp merges each into the texture. Layout stays in undensified pixels until Paint scales
 * it.
 */
#include "engine/render/TextTexture.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/PixelDensity.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

struct Glyph {
    char32_t codepoint;
    TTF_Font* font;
    int advance;
};

struct Line {
    std::size_t begin, end;  // into the glyphs
    int width = 0;
};

bool BreaksAnywhere(char32_t cp) { return cp >= 0x2e80; }  // CJK text wraps between any two characters

// Greedy wrapping: glyphs are added until one would overflow, then the line ends at the latest
// break. With advances of 10 and a width of 50, "abc def" overflows at "e" and goes back to the
// space, giving "abc" and "def". A width of zero or less leaves only the newlines as breaks.
std::vector<Line> Wrap(const std::vector<Glyph>& glyphs, int wrapWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0, lastBreak = 0;
    int width = 0;
    bool hasBreak = false;
    // The line takes [begin, end) and the following one starts at next; the gap between them is
    // how a newline or space is dropped.
    auto finish = [&](std::size_t end, std::size_t next) {
        lines.push_back({begin, end});
        begin = next;
        width = 0;
        hasBreak = false;
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const char32_t cp = glyphs[i].codepoint;
        if (cp == U'\n') {
            finish(i, i + 1);
            continue;
        }
        // Without i > begin, a single glyph wider than the wrap width would end an empty line
        // before itself.
        if (wrapWidth > 0 && width + glyphs[i].advance > wrapWidth && i > begin) {
            if (cp == U' ') {
                finish(i, i + 1);
                continue;
            }
            if (hasBreak) {
                // Drop the space the line broke at.
                const bool space = glyphs[lastBreak].codepoint == U' ';
                finish(lastBreak, space ? lastBreak + 1 : lastBreak);
                width = 0;
                // The glyphs after the break have already been passed, so their advances are
                // counted again for the new line.
                for (std::size_t k = begin; k < i; ++k) width += glyphs[k].advance;
            } else {
                finish(i, i);
            }
        }
        if (cp == U' ') {
            lastBreak = i;
            // A break is noted only after the overflow test, so a glyph that overflows falls back
            // on an earlier one.
            hasBreak = true;
        } else if (BreaksAnywhere(cp) && i > begin) {
            // The break lies before this character, which would open the next line.
            lastBreak = i;
            hasBreak = true;
        }
        width += glyphs[i].advance;
    }
    // Added even when empty, so "a\n" makes two lines.
    lines.push_back({begin, glyphs.size()});
    return lines;
}

// Alpha of a run of white glyphs, merged into the block ("over" keeps it white).
void Stamp(Texture& target, SDL_Surface* run, int left, int top) {
    SDL_LockSurface(run);
    const SDL_PixelFormat* format = run->format;
    for (int y = 0; y < run->h; ++y) {
        const int ty = top + y;
        // Runs are placed by rounding and may be a little wider than the scaled layout, so
        // whatever falls outside the texture is cut off.
        if (ty < 0 || ty >= target.Height()) continue;
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(run->pixels) + y * run->pitch);
        for (int x = 0; x < run->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.Width()) continue;
            const std::uint32_t a = (row[x] & format->Amask) >> format->Ashift;
            if (a == 0) continue;
            std::uint8_t* p = target.Pixels() + (static_cast<std::size_t>(ty) * target.Width() + tx) * 4;
            p[0] = p[1] = p[2] = 255;
            // Overlapping runs add up without passing 255: 128 over 128 gives 128 + 63 = 191.
            p[3] = static_cast<std::uint8_t>(a + p[3] * (255 - a) / 255);
        }
    }
    SDL_UnlockSurface(run);
}

}  // namespace

TextTexture::TextTexture() : texture_(std::make_shared<Texture>(0, 0)) {}

// The copy takes the text and style but gets a texture of its own, so repainting one never changes
// the other's picture.
TextTexture::TextTexture(const TextTexture& other)
    : text_(other.text_), style_(other.style_), texture_(std::make_shared<Texture>(0, 0)) {}

bool TextTexture::Set(std::string_view text, const TextStyle& style) {
    if (valid_ && text == text_ && style == style_ && density_ == PixelDensity::Canvas()) return false;
    text_.assign(text);
    style_ = style;
    Rasterize();
    valid_ = true;
    return true;
}

void TextTexture::Rasterize() {
    ++renderCount_;
    size_ = {0, 0};
    texelSize_ = {0, 0};
    lineCount_ = 0;
    density_ = PixelDensity::Canvas();
    FontLibrary& fonts = FontLibrary::Get();
    TTF_Font* primary = fonts.Font(style_.family, style_.size);
    if (!primary || text_.empty()) {
        texture_->Resize(0, 0);
        return;
    }
    std::vector<char32_t> codepoints;
    DecodeUtf8(text_, codepoints);
    std::vector<Glyph> glyphs;
    glyphs.reserve(codepoints.size());
    for (char32_t cp : codepoints) {
        // Dropping the carriage return makes "\r\n" a single line break.
        if (cp == U'\r') continue;
        Glyph glyph{cp, cp == U'\n' ? primary : fonts.FontFor(primary, style_.size, cp), 0};
        int minX, maxX, minY, maxY;
        // A glyph that cannot be measured stays in the text but takes no room when wrapping.
        if (cp != U'\n' && TTF_GlyphMetrics32(glyph.font, cp, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) glyph.advance = 0;
        glyphs.push_back(glyph);
    }
    // Laid out with the fonts at their own size whatever the density, so a label
    // takes the same room on every display.
    std::vector<Line> lines = Wrap(glyphs, style_.wrapWidth);
    lineHeight_ = std::max(1, static_cast<int>(static_cast<float>(TTF_FontLineSkip(primary)) * style_.lineSpacing));
    runs_.assign(lines.size(), {});
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Line& line = lines[l];
        for (std::size_t i = line.begin; i < line.end;) {
            // The run starts where the line's earlier runs end. Its first codepoint is kept so
            // that Paint can look up the matching font at another density.
            Run run{glyphs[i].font, glyphs[i].codepoint, {}, line.width, 0};
            for (; i < line.end && glyphs[i].font == run.font; ++i) AppendUtf8(run.utf8, glyphs[i].codepoint);
            int h = 0;
            // The run is measured whole, since kerning can make it differ from the sum of its
            // advances.
            TTF_SizeUTF8(run.font, run.utf8.c_str(), &run.width, &h);
            line.width += run.width;
            runs_[l].push_back(std::move(run));
        }
        size_.x = std::max(size_.x, line.width);
    }
    lineCount_ = static_cast<int>(lines.size());
    // The last line adds the font's height instead of a line step: three lines with a step of 20
    // and a height of 18 give 58.
    size_.y = lineHeight_ * (lineCount_ - 1) + TTF_FontHeight(primary);
    widths_.resize(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) widths_[l] = lines[l].width;
    Paint(primary);
    runs_.clear();
}

void TextTexture::Paint(TTF_Font* primary) {
    FontLibrary& fonts = FontLibrary::Get();
    const float d = density_;
    // The same fonts opened larger for a denser canvas; the runs keep their places.
    TTF_Font* shown = d == 1.0f ? primary : fonts.Font(style_.family, style_.size, d);
    if (!shown) shown = primary;
    texelSize_ = d == 1.0f ? size_ : glm::ivec2(glm::round(glm::vec2(size_) * d));
    // Text made only of newlines has a height but no width, hence the minimum of one texel.
    texture_->Resize(std::max(texelSize_.x, 1), std::max(texelSize_.y, 1));
    const int ascent = TTF_FontAscent(shown);
    for (std::size_t l = 0; l < runs_.size(); ++l) {
        const int slack = size_.x - widths_[l];
        // In layout pixels: a line of 60 in a block of 100 has a slack of 40, so it starts at 0,
        // 20 or 40 for Left, Center or Right.
        const int left = style_.align == TextAlign::Left ? 0 : style_.align == TextAlign::Center ? slack / 2 : slack;
        // Each top is rounded from the line's index, so rounding errors don't add up: a step of 15
        // at density 1.5 gives 0, 23, 45.
        const int top = static_cast<int>(std::lround(static_cast<float>(l) * lineHeight_ * d));
        for (const Run& run : runs_[l]) {
            TTF_Font* font = d == 1.0f ? run.font : fonts.FontFor(shown, style_.size, run.first, d);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface) continue;
            // Fallback fonts keep the primary font's baseline.
            Stamp(*texture_, surface, static_cast<int>(std::lround((left + run.x) * d)), top + ascent - TTF_FontAscent(font));
            SDL_FreeSurface(surface);
        }
    }
    // Stamp writes straight into the texels, so the texture is marked once, after the last run.
    texture_->MarkDirty();
}

}  // namespace engine
