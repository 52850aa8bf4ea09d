#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

// Demo behaviour: plays the node's AudioSource when the node's Button is clicked,
// so that a click is heard as well as seen.
class ButtonSound : public engine::ComponentT<ButtonSound> {
public:
    ButtonSound() = default;
    ButtonSound(const ButtonSound& other) : engine::ComponentT<ButtonSound>(other) {}
    void OnEnable() override;
    void OnDisable() override;
    int Clicks() const { return clicks_; }

private:
    void OnClick();
    engine::ListenerId listener_ = 0;
    int clicks_ = 0;
};

}  // namespace app
