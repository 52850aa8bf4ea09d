/*
 * Switches a node on and off from skeleton animation events. Start derives the two event names
 * from the followed bone and subscribes; OnEvent matches fired names against them; OnDestroy
 * unsubscribes.
 */
#include "game/services/ParticleShowController.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "skeleton/AnimationState.h"
#include "skeleton/BoneFollower.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {

// The names, subscription and listener id stay at their defaults, so destroying a copy cannot
// remove the original's listener.
ParticleShowController::ParticleShowController(const ParticleShowController& other)
    : engine::ComponentT<ParticleShowController>(other), skeletonAnimation(other.skeletonAnimation),
      particle(other.particle) {}

void ParticleShowController::Start() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<skeleton::SkeletonAnimation>();
    const skeleton::BoneFollower* follower = GetComponent<skeleton::BoneFollower>();
    // An empty bone name would leave just "_show", which matches the show event of any bone.
    if (!skeletonAnimation || !follower || follower->BoneName().empty()) return;
    showEvent_ = follower->BoneName() + "_show";
    hideEvent_ = follower->BoneName() + "_hide";
    // Remembered apart from the public skeletonAnimation, which may be reassigned, so that removal
    // goes to the object that holds the listener.
    subscribedTo_ = skeletonAnimation;
    listener_ = skeletonAnimation->GetAnimationState().EventFired.Add(
        [this](const skeleton::TrackEntry&, const skeleton::FiredEvent& fired) { OnEvent(fired); });
}

// The listener captures this component and must not outlive it. If the skeleton went first, there
// is nothing left to remove.
void ParticleShowController::OnDestroy() {
    if (skeleton::SkeletonAnimation* animation = subscribedTo_.Get())
        animation->GetAnimationState().EventFired.Remove(listener_);
    subscribedTo_.Reset();
}

void ParticleShowController::OnEvent(const skeleton::FiredEvent& fired) {
    engine::Node* node = particle.Get();
    if (!node) return;
    const std::string& name = fired.Name();
    // Matches anywhere in the name: for bone "hand", "fx_hand_show_2" also activates the node.
    if (name.find(showEvent_) != std::string::npos) {
        node->SetActive(true);
    } else if (name.find(hideEvent_) != std::string::npos) {
        node->SetActive(false);
    }
}

void ParticleShowController::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(skeletonAnimation, fields, "skeletonAnimation");
    reader.NodeRef(particle, fields, "particle");
}

void ParticleShowController::RemapRefs(const engine::RefRemap& remap) {
    remap(skeletonAnimation);
    remap(particle);
}

}  // namespace TarnGame
