#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace TarnGame {

// The dimmed backdrop behind a view. Being an image it stops taps from reaching the
// views behind it; with touchToClose a tap on it pops the top context.
class UIMask : public engine::ComponentT<UIMask>, public engine::IPointerClickHandler {
public:
    // Overhang of the mask past its parent's rectangle on every side.
    static constexpr float kOverhang = 5.0f;

    // A node "mask" stretched over `parent` (and kOverhang past it), drawn behind
    // the parent's own content.
    static engine::Node* Create(const glm::vec4& color, engine::Node* parent, bool touchClose);

    void OnPointerClick(engine::PointerEventData& data) override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    bool touchToClose = false;
};

}  // namespace TarnGame
