/*
 * Turns pointer events and setter calls into a tint on the target graphic. The handlers update the
 * hover and press flags and call Refresh, which derives a colour from them and either sets it at
 * once or records a fade. Update then carries that fade forward frame by frame until it arrives.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Otherwise the control would come back Pressed when made interactable again. The hover flag
    // stays, so it can come back Highlighted.
    if (!interactable) pressed_ = false;
    Refresh(false);
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    Refresh(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    Refresh(true);
}

// The order of the tests is the priority: a control held down stays Pressed even after the pointer
// slides off it.
Selectable::State Selectable::CurrentState() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

glm::vec4 Selectable::StateColor(State state) const {
    glm::vec4 color = colors_.normalColor;
    switch (state) {
        case State::Normal: break;
        case State::Highlighted: color = colors_.highlightedColor; break;
        case State::Pressed: color = colors_.pressedColor; break;
        case State::Disabled: color = colors_.disabledColor; break;
    }
    // The multiplier scales alpha too: at 2, the default disabled colour (0.78, 0.78, 0.78, 0.5)
    // clamps to opaque white.
    return glm::clamp(color * colors_.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
}

void Selectable::Refresh(bool instant) {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) return;
    const glm::vec4 target = StateColor(CurrentState());
    // Update divides by fadeDuration, so a fade may start only with a positive one.
    if (instant || colors_.fadeDuration <= 0.0f || !IsActiveAndEnabled()) {
        graphic->SetTintColor(target);
        fading_ = false;
        return;
    }
    // Starting from the tint now shown lets a state change in mid-fade carry on without a jump.
    fadeFrom_ = graphic->TintColor();
    fadeTo_ = target;
    fadeElapsed_ = 0.0f;
    fading_ = fadeFrom_ != fadeTo_;
}

void Selectable::Update() {
    if (!fading_) return;
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += Time::UnscaledDeltaTime();
    // With a fade of 0.1 s, 0.05 s gives t = 0.5; a long frame is capped at 1 and can't overshoot.
    const float t = std::min(1.0f, fadeElapsed_ / colors_.fadeDuration);
    graphic->SetTintColor(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    fading_ = t < 1.0f;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    Refresh(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Refresh(false);
}

void Selectable::Awake() {
    // A target already set wins over the node's own graphic.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
    // Cleared before Refresh, which reads them, so that no stale hover or press shows on the next
    // enable.
    hovered_ = pressed_ = false;
    Refresh(true);
}

void Selectable::RemapRefs(const RefRemap& remap) { remap(targetGraphic_); }

// Absent fields keep their values. Nothing is tinted here; the next Refresh, such as the one in
// OnEnable, shows the result.
void Selectable::ReadSelectable(const nlohmann::json& fields, TemplateReader& reader) {
    interactable_ = reader.Get<bool>(fields, "interactable", interactable_);
    reader.ComponentRef(targetGraphic_, fields, "targetGraphic");
    auto it = fields.find("colors");
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_object()) reader.Fail("field 'colors' must be an object");
    const nlohmann::json& c = *it;
    colors_.normalColor = reader.Color(c, "normalColor", colors_.normalColor);
    colors_.highlightedColor = reader.Color(c, "highlightedColor", colors_.highlightedColor);
    colors_.pressedColor = reader.Color(c, "pressedColor", colors_.pressedColor);
    colors_.disabledColor = reader.Color(c, "disabledColor", colors_.disabledColor);
    colors_.colorMultiplier = reader.Get<float>(c, "colorMultiplier", colors_.colorMultiplier);
    colors_.fadeDuration = reader.Get<float>(c, "fadeDuration", colors_.fadeDuration);
}

}  // namespace engine
