#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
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
    LayoutEpoch::Bump();
}

void Image::SetFillAmount(float amount) { fill_.amount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!sprite_ || !rect) return;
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
    if (!preserveAspect_ || !sprite_ || sprite_->PixelSize().y <= 0.0f || rect.Height() <= 0.0f) return rect;
    const float spriteRatio = sprite_->PixelSize().x / sprite_->PixelSize().y;
    const float rectRatio = rect.Width() / rect.Height();
    const glm::vec2 pivot = transform->Pivot();
    if (spriteRatio > rectRatio) {
        const float height = rect.Width() / spriteRatio;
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
    if (sprite_ && sprite_->GetTexture()) uv = {sprite_->UvTopLeft(), sprite_->UvBottomRight()};
    if (type_ == Type::Filled)
        AppendFilledRect(vertices, indices, rect, uv, fill_);
    else
        AppendRect(vertices, indices, rect, uv);
}

const Texture* Image::Resampled(const UiRect& rect, glm::vec2 scale) {
    const glm::vec2 shown = rect.Size() * scale;
    const glm::ivec2 size(std::lround(shown.x), std::lround(shown.y));
    // Only whole-pixel sizes: the picture lands where the stretched one did, pixel for pixel.
    if (std::abs(shown.x - static_cast<float>(size.x)) > 1e-3f || std::abs(shown.y - static_cast<float>(size.y)) > 1e-3f)
        return nullptr;
    if (glm::vec2(size) == sprite_->PixelSize()) return nullptr;
    return resampled_.For(*sprite_, size);
}

bool Image::DrawCopy(DrawContext& context, const glm::mat4& toWorld, const glm::vec4& color) {
    if (!sprite_ || !sprite_->GetTexture() || (type_ == Type::Filled && fill_.method == FillMethod::Radial360))
        return false;
    // Upright and unmirrored: the draws a renderer makes as rectangle copies.
    const glm::vec2 scale = glm::vec2(toWorld[0].x, toWorld[1].y) * context.View().pixelsPerUnit;
    if (toWorld[0].y != 0.0f || toWorld[1].x != 0.0f || scale.x <= 0.0f || scale.y <= 0.0f) return false;
    const UiRect rect = DrawnRect();
    const Texture* resampled = Resampled(rect, scale);
    const Texture& base = resampled ? *resampled : *sprite_->GetTexture();
    const RectInt part = resampled ? RectInt{0, 0, base.Width(), base.Height()} : sprite_->Rect();
    const Texture* tinted = tinted_.For(base, part, ToColor32(color));
    if (!resampled && !tinted) return false;
    vertices_.clear();
    indices_.clear();
    const UvRect whole;
    if (type_ == Type::Filled)
        AppendFilledRect(vertices_, indices_, rect, whole, fill_);
    else
        AppendRect(vertices_, indices_, rect, whole);
    context.DrawMesh(tinted ? tinted : resampled, toWorld, vertices_, indices_, tinted ? glm::vec4(1.0f) : color);
    return true;
}

void Image::DrawGraphic(DrawContext& context, const glm::mat4& toWorld) {
    const glm::vec4 color = ShownColor();
    if (color.a <= 0.0f) return;
    if (DrawCopy(context, toWorld, color)) return;
    vertices_.clear();
    indices_.clear();
    BuildGeometry(vertices_, indices_);
    const Texture* texture = sprite_ ? sprite_->GetTexture().get() : nullptr;
    context.DrawMesh(texture, toWorld, vertices_, indices_, color);
}

void Image::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ReadGraphic(fields, reader);
    const std::string path = reader.Get<std::string>(fields, "sprite", "");
    if (!path.empty()) {
        sprite_ = Resources::Get().Load<Sprite>(path);
        if (!sprite_) reader.Fail("field 'sprite': no sprite '" + path + "'");
    }
    type_ = ReadEnum(reader, fields, "imageType", {"Simple", "Filled"}, type_);
    fill_.method = ReadEnum(reader, fields, "fillMethod", {"Horizontal", "Vertical", "Radial360"}, fill_.method);
    fill_.origin = reader.Get<int>(fields, "fillOrigin", fill_.origin);
    const int origins = fill_.method == FillMethod::Radial360 ? 4 : 2;
    if (fill_.origin < 0 || fill_.origin >= origins)
        reader.Fail("field 'fillOrigin' must be from 0 to " + std::to_string(origins - 1));
    SetFillAmount(reader.Get<float>(fields, "fillAmount", fill_.amount));
    fill_.clockwise = reader.Get<bool>(fields, "fillClockwise", fill_.clockwise);
    preserveAspect_ = reader.Get<bool>(fields, "preserveAspect", preserveAspect_);
}

}  // namespace engine

