#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace skeleton {
class SkeletonAnimation;
struct TrackEntry;
struct FiredEvent;
}  // namespace skeleton

namespace TarnGame {

// Shows and hides a particle node from the skeleton's animation events: an event
// whose name holds "<bone>_show" activates it, "<bone>_hide" deactivates it, where
// <bone> is the bone this node follows.
class ParticleShowController : public engine::ComponentT<ParticleShowController> {
public:
    ParticleShowController() = default;
    // A copy is not subscribed to anything.
    ParticleShowController(const ParticleShowController& other);

    void Start() override;
    void OnDestroy() override;
    // Fields: skeletonAnimation (path of its node; default this node), particle (path of the node to show).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<skeleton::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::Node> particle;

private:
    void OnEvent(const skeleton::FiredEvent& fired);

    std::string showEvent_;
    std::string hideEvent_;
    engine::Ref<skeleton::SkeletonAnimation> subscribedTo_;
    engine::ListenerId listener_ = 0;
};

}  // namespace TarnGame
