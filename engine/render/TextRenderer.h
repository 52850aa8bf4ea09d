#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextTexture.h"

namespace engine {

// Text drawn in the world at its node: `pixelsPerUnit` text pixels make one world
// unit; the anchor (a fraction of the block from its bottom-left) sits on the node.
class TextRenderer : public ComponentT<TextRenderer, Renderer>, public IColorTarget {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const TextStyle& Style() const { return style_; }
    void SetStyle(const TextStyle& style) { style_ = style; }
    void SetFontSize(int size) { style_.size = size; }
    void SetFamily(std::string family) { style_.family = std::move(family); }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) override { color_ = color; }
    glm::vec4 GetColor() const override { return color_; }
    glm::vec2 Anchor() const { return anchor_; }
    void SetAnchor(glm::vec2 anchor) { anchor_ = anchor; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
    // The rasterised block (brought up to date with the text and style).
    const TextTexture& Rasterized();

    void Draw(DrawContext& context) override;
    // Fields: text, font (family), fontSize, color, align ("Left"/"Center"/"Right"),
    // wrapWidth, anchor, pixelsPerUnit, sortingLayer, sortingOrder.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    std::string text_;
    TextStyle style_;
    glm::vec4 color_{1.0f};
    glm::vec2 anchor_{0.5f};
    float pixelsPerUnit_ = 100.0f;
    TextTexture block_;
};

}  // namespace engine
