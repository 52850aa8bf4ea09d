#pragma once

namespace engine {

class Scene;

// An engine service with a part in the frame (physics, rendering, audio, input...).
// The engine calls the phases of every module in the order they were added.
class Module {
public:
    virtual ~Module() = default;
    // Before anything else in the frame (input, network polling).
    virtual void PreUpdate() {}
    // Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float) {}
    // After the sequence step, before LateUpdate (tweens, animators, particles).
    virtual void PostUpdate() {}
    // After LateUpdate.
    virtual void Render() {}
    // After end-of-frame destruction and any scene switch.
    virtual void EndFrame() {}
    // Before the engine's scenes are torn down.
    virtual void Shutdown() {}
};

}  // namespace engine
