#pragma once
#include "engine/core/Component.h"

namespace TarnGame {

// One of the framework's global services, added by start-up: plays sound effects and music by clip name.
// The live one is published as Instance while it exists.
class AudioManager : public engine::ComponentT<AudioManager> {
public:
    AudioManager() = default;
    AudioManager(const AudioManager& other) : engine::ComponentT<AudioManager>(other) {}
    ~AudioManager() override;

    static AudioManager* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AudioManager* instance_ = nullptr;
};

}  // namespace TarnGame
