#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that raises onClick when clicked while interactable. Listeners are
// the game's: Add one, or Set one to replace whatever was there.
class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> onClick;

    // Clicks it as the pointer would; nothing when it is not interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    // Fields: those of a selectable.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
};

}  // namespace engine
