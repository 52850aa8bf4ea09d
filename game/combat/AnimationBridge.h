#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/AnimationState.h"
#include "game/framework/TarnEventArgs.h"

namespace skeleton {
class SkeletonAnimation;
struct TrackEntry;
struct FiredEvent;
}  // namespace skeleton

namespace TarnGame::StrategyGameKit {

class Character;
class CharacterHurtBox;

// Sits on a character's skeleton node and translates the character's abstract
// animation states into named skeleton animations; in the other direction it
// ends attacks when their animation has played out and recycles the unit after
// the skeleton's "dead" event.
class AnimationBridge : public engine::ComponentT<AnimationBridge> {
public:
    AnimationBridge() = default;
    // A copy has subscribed to nothing.
    AnimationBridge(const AnimationBridge& other);

    skeleton::SkeletonAnimation* SkeletonAnimation() const { return skeletonAnimation.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void OnCharacterDead(engine::Object* sender, const TarnEventArgs& e);
    void ReturnIdle() {}
    void ActionListener(const skeleton::TrackEntry& trackEntry, const skeleton::FiredEvent& e);
    void Recycle();
    void AnimationStateChanged(engine::Object* sender, const AnimationEventArgs& args);

    engine::Ref<skeleton::SkeletonAnimation> skeletonAnimation;
    engine::Ref<StrategyGameKit::Character> character;
    engine::Ref<CharacterHurtBox> hurtBox;

private:
    void Play(const char* name, bool loop);

    engine::ListenerId stateListener_ = 0;
    engine::ListenerId eventListener_ = 0;
    // Where the event subscription lives, to leave it only while it exists.
    engine::Ref<skeleton::SkeletonAnimation> subscribedPlayer_;
};

}  // namespace TarnGame::StrategyGameKit
