/*
 * Draws a sprite, or a plain coloured rectangle without one, whole or partly filled. DrawGraphic
 * rebuilds the geometry on each call, from DrawnRect through BuildGeometry, then tries the cheaper
 * DrawAsCopy and falls back to a mesh. The mesh path must tell DrawCache first, because a cache
 * above may still hold copies that belong underneath. The vertex and index lists are members so
 * that their storage is reused between frames.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRead.h"

namespace engine {

namespace {
constexpr float kReferencePixelsPerUnit = 100.0f;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    LayoutEpoch::Bump(GetNode());
}

// Read goes through here too, so an amount of 1.5 from a template is stored as 1.
void Image::SetFillAmount(float amount) { fill_.amount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!sprite_ || !rect) return;
    // Size in canvas units: a sprite 64 pixels wide at 50 pixels per unit becomes 64 * 100 / 50 =
    // 128.
    const glm::vec2 size = sprite_->PixelSize() * (kReferencePixelsPerUnit / sprite_->PixelsPerUnit());
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

glm::vec2 Image::PreferredSize() {
    if (!sprite_) return glm::vec2(-1.0f);
    return sprite_->PixelSize() * (kReferencePixelsPerUnit / sprite_->PixelsPerUnit());
}

UiRect Image::DrawnRect() const {
    const RectTransform* transform = GetRectTransform();
    UiRect rect = transform ? transform->Rect() : UiRect{};
    // Without a height on either side there is no ratio to compute, so the rectangle is returned
    // unfitted.
    if (!preserveAspect_ || !sprite_ || sprite_->PixelSize().y <= 0.0f || rect.Height() <= 0.0f) return rect;
    const float spriteRatio = sprite_->PixelSize().x / sprite_->PixelSize().y;
    const float rectRatio = rect.Width() / rect.Height();
    const glm::vec2 pivot = transform->Pivot();
    if (spriteRatio > rectRatio) {
        const float height = rect.Width() / spriteRatio;
        // The spare height is shared out by the pivot: a 200x100 sprite in a 100x100 rectangle is
        // 50 high, so a pivot of 0.5 leaves 25 below it and a pivot of 0 puts it at the bottom.
        rect.min.y += (rect.Height() - height) * pivot.y;
        rect.max.y = rect.min.y + height;
    } else {
        const float width = rect.Height() * spriteRatio;
        rect.min.x += (rect.Width() - width) * pivot.x;
        rect.max.x = rect.min.x + width;
    }
    return rect;
}

void Image::BuildGeometry(std::vector<MeshVertex>& vertices, std::vector<int>& indices) const {
    const UiRect rect = DrawnRect();
    UvRect uv;
    // Without a texture the default coordinates from 0 to 1 stay.
    if (sprite_ && sprite_->GetTexture()) uv = {sprite_->UvTopLeft(), sprite_->UvBottomRight()};
    if (type_ == Type::Filled)
        AppendFilledRect(vertices, indices, rect, uv, fill_);
    else
        AppendRect(vertices, indices, rect, uv);
}

// Radial fills are excluded by method because the counts alone don't tell them apart: a quarter
// sweep from the bottom has offsets 0, 45 and 90, which with the centre also makes 4 vertices and
// 6 indices. Returns false when the caller must draw the mesh.
bool Image::DrawAsCopy(DrawContext& context, const Texture& texture, const glm::mat4& toWorld,
                       const glm::vec4& color) {
    // One rectangle: a simple image or a straight fill.
    if ((type_ == Type::Filled && fill_.method == FillMethod::Radial360) || vertices_.size() != 4 ||
        indices_.size() != 6)
        return false;
    // The bounds are taken over all four vertices, so the order in which AppendRect adds them
    // doesn't matter.
    glm::vec2 min = vertices_[0].position, max = min, uvMin = vertices_[0].uv, uvMax = uvMin;
    for (const MeshVertex& v : vertices_) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
        uvMin = glm::min(uvMin, v.uv);
        uvMax = glm::max(uvMax, v.uv);
    }
    return copy_.Draw(context, texture, toWorld, min, max, uvMin, uvMax, color);
}

void Image::DrawGraphic(DrawContext& context, const glm::mat4& toWorld) {
    const glm::vec4 color = ShownColor();
    // Leaving before any draw also means that an invisible image doesn't interrupt a recording
    // cache.
    if (color.a <= 0.0f) return;
    vertices_.clear();
    indices_.clear();
    BuildGeometry(vertices_, indices_);
    const Texture* texture = sprite_ ? sprite_->GetTexture().get() : nullptr;
    if (texture && DrawAsCopy(context, *texture, toWorld, color)) return;
    // Must come before the mesh, so that copies recorded earlier are drawn beneath it.
    DrawCache::Interrupt(context);
    context.DrawMesh(texture, toWorld, vertices_, indices_, color);
}

void Image::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ReadGraphic(fields, reader);
    const std::string path = reader.Get<std::string>(fields, "sprite", "");
    // An absent or empty path keeps the current sprite.
    if (!path.empty()) {
        sprite_ = Resources::Get().Load<Sprite>(path);
        if (!sprite_) reader.Fail("field 'sprite': no sprite '" + path + "'");
    }
    type_ = ReadEnum(reader, fields, "imageType", {"Simple", "Filled"}, type_);
    fill_.method = ReadEnum(reader, fields, "fillMethod", {"Horizontal", "Vertical", "Radial360"}, fill_.method);
    fill_.origin = reader.Get<int>(fields, "fillOrigin", fill_.origin);
    // Depends on the method read just above: a radial fill has four sides to start from, a
    // straight one two, so an origin of 3 is accepted only for Radial360.
    const int origins = fill_.method == FillMethod::Radial360 ? 4 : 2;
    if (fill_.origin < 0 || fill_.origin >= origins)
        reader.Fail("field 'fillOrigin' must be from 0 to " + std::to_string(origins - 1));
    SetFillAmount(reader.Get<float>(fields, "fillAmount", fill_.amount));
    fill_.clockwise = reader.Get<bool>(fields, "fillClockwise", fill_.clockwise);
    preserveAspect_ = reader.Get<bool>(fields, "preserveAspect", preserveAspect_);
}

}  // namespace engine

