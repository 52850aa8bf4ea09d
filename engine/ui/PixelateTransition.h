#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/SceneTransition.h"

namespace engine {

class Graphic;
class ScreenPixelate;

// A scene change that breaks the picture into ever larger blocks and fades it out,
// then brings the new scene back the same way, sharpening. Over a phase of
// `duration` = max(pixelateStartOffset + pixelateDuration, fadeStartOffset +
// fadeDuration) seconds, the pixelation rises from its start offset over its
// duration to blocks of 1 + maxBlockSize pixels, and the fade cover from its own
// offset to its authored alpha; uncovering plays the same time line backwards.
class PixelateTransition : public ComponentT<PixelateTransition, SceneTransition> {
public:
    float maxBlockSize = 50.0f;
    float pixelateStartOffset = 0.0f;
    float pixelateDuration = 2.0f;
    float fadeStartOffset = 1.5f;
    float fadeDuration = 0.5f;

    float Duration() const;
    // 0 to 1, as last shown.
    float PixelateProgress() const { return pixelateProgress_; }
    float FadeProgress() const { return fadeProgress_; }
    ScreenPixelate* Pixelate() const { return pixelate_.Get(); }

    // Fields: those of SceneTransition (its durations are this one's), maxBlockSize,
    // pixelateStartOffset, pixelateDuration, fadeStartOffset, fadeDuration, pixelate
    // (path of the ScreenPixelate), fade (path of the fade cover's graphic).
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
    void RemapRefs(const RefRemap& remap) override;

protected:
    void Prepare(Phase phase) override;
    void Show(float coverage) override;

private:
    Ref<ScreenPixelate> pixelate_;
    Ref<Graphic> fade_;
    float fadeAlpha_ = 1.0f;
    float pixelateProgress_ = 0.0f;
    float fadeProgress_ = 0.0f;
};

}  // namespace engine
