#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// A control that the pointer can work: it tints its target graphic for its state
// (normal, highlighted under the pointer, pressed, disabled when not interactable),
// fading over fadeDuration seconds of real time so that a paused game still shows
// its buttons react.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        glm::vec4 normalColor{1.0f};
        glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and active and enabled.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    State CurrentState() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapRefs(const RefRemap& remap) override;

protected:
    // Fields: interactable, targetGraphic (path of a node with a graphic; the node's
    // own graphic when unset), colors {normalColor, highlightedColor, pressedColor,
    // disabledColor, colorMultiplier, fadeDuration}.
    void ReadSelectable(const nlohmann::json& fields, TemplateReader& reader);
    void Refresh(bool instant);

private:
    glm::vec4 StateColor(State state) const;

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool hovered_ = false;
    bool pressed_ = false;
    // The tint fade under way.
    glm::vec4 fadeFrom_{1.0f};
    glm::vec4 fadeTo_{1.0f};
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
};

}  // namespace engine
