/*
 * Listens to the node's Button only while enabled: OnDisable removes the listener OnEnable added,
 * so enabling again does not make one click play twice.
 */
#include "app/demo/ButtonSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace app {

void ButtonSound::OnEnable() {
    if (auto* button = GetComponent<engine::Button>()) listener_ = button->onClick.Add([this] { OnClick(); });
}

void ButtonSound::OnDisable() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(listener_);
    listener_ = 0;
}

void ButtonSound::OnClick() {
    ++clicks_;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace app
