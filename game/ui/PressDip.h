#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace TarnGame {

// Sinks a button a little while it is held, with the darker tint its colours give,
// so a press reads at a glance.
class PressDip : public engine::ComponentT<PressDip>, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDisable() override;
    // Fields: depth (canvas units, 2 by default).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    float depth = 2.0f;

private:
    void Sink(bool down);
    bool down_ = false;
};

}  // namespace TarnGame
