/*
 * Drives a pixelation effect and a fade cover from the single coverage value of a scene
 * transition. Show turns coverage into a time on a shared time line, and two ramps with their own
 * offsets and lengths give the two progress values. Read and Prepare keep the base's cover and
 * uncover durations equal to that time line's length.
 */
#include "engine/ui/PixelateTransition.h"

#include <algorithm>

#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenPixelate.h"

namespace engine {

namespace {

// How far a ramp that starts at `offset` and lasts `length` has come at `time`.
float Ramp(float time, float offset, float length) {
    // A ramp without length is a step at its offset, which also avoids dividing by zero.
    if (length <= 0.0f) return time >= offset ? 1.0f : 0.0f;
    return std::clamp((time - offset) / length, 0.0f, 1.0f);
}

}  // namespace

float PixelateTransition::Duration() const {
    return std::max(pixelateStartOffset + pixelateDuration, fadeStartOffset + fadeDuration);
}

void PixelateTransition::Prepare(Phase phase) {
    // Worked out again for each phase, since the timing fields are open and may have changed since
    // Read.
    if (phase == Phase::Covering || phase == Phase::Uncovering) {
        coverDuration = Duration();
        uncoverDuration = Duration();
    }
}

void PixelateTransition::Show(float coverage) {
    SceneTransition::Show(coverage);
    // With the default timings the line lasts 2 seconds: coverage 0.875 is time 1.75, so
    // pixelation stands at 0.875 (block size 44.75) and the fade at 0.5.
    const float time = Coverage() * Duration();
    pixelateProgress_ = Ramp(time, pixelateStartOffset, pixelateDuration);
    fadeProgress_ = Ramp(time, fadeStartOffset, fadeDuration);
    if (ScreenPixelate* pixelate = pixelate_.Get()) pixelate->SetBlockSize(1.0f + pixelateProgress_ * maxBlockSize);
    if (Graphic* fade = fade_.Get()) {
        glm::vec4 color = fade->Color();
        color.a = fadeAlpha_ * fadeProgress_;
        fade->SetColor(color);
    }
}

void PixelateTransition::Read(const nlohmann::json& fields, TemplateReader& reader) {
    SceneTransition::Read(fields, reader);
    maxBlockSize = reader.Get<float>(fields, "maxBlockSize", maxBlockSize);
    pixelateStartOffset = reader.Get<float>(fields, "pixelateStartOffset", pixelateStartOffset);
    pixelateDuration = reader.Get<float>(fields, "pixelateDuration", pixelateDuration);
    fadeStartOffset = reader.Get<float>(fields, "fadeStartOffset", fadeStartOffset);
    fadeDuration = reader.Get<float>(fields, "fadeDuration", fadeDuration);
    // Written as a negated "all at least 0" so that a NaN fails too.
    if (!(maxBlockSize >= 0.0f && pixelateStartOffset >= 0.0f && pixelateDuration >= 0.0f && fadeStartOffset >= 0.0f &&
          fadeDuration >= 0.0f))
        reader.Fail("a pixelate transition's sizes and times must not be negative");
    reader.ComponentRef(pixelate_, fields, "pixelate");
    reader.ComponentRef(fade_, fields, "fade");
    reader.Later([this] {
        // Show overwrites the cover's alpha, so the authored one is kept here as the fade's full
        // value.
        if (Graphic* fade = fade_.Get()) fadeAlpha_ = fade->Color().a;
    });
    coverDuration = uncoverDuration = Duration();
}

void PixelateTransition::RemapRefs(const RefRemap& remap) {
    SceneTransition::RemapRefs(remap);
    remap(pixelate_);
    remap(fade_);
}

}  // namespace engine
