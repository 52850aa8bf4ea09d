#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// Turns everything drawn before it into square blocks of blockSize logical pixels
// (the frame drawn small and scaled up with nearest sampling), wherever its node
// stands; what is drawn after it stays sharp. A block size of 1 leaves the picture.
// It catches no pointer events.
class ScreenPixelate : public ComponentT<ScreenPixelate, Graphic> {
public:
    ScreenPixelate() { SetRaycastTarget(false); }

    float BlockSize() const { return blockSize_; }
    // At least 1.
    void SetBlockSize(float size);

    bool HitsLocalPoint(glm::vec2) const override { return false; }
    void DrawGraphic(DrawContext& context, const glm::mat4& toWorld) override;
    // Fields: blockSize.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    float blockSize_ = 1.0f;
};

}  // namespace engine
