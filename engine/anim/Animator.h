#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ActiveList.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Module.h"

namespace engine {

// Plays a controller's states on its node: each state's clip drives properties of
// the node and its descendants; triggers and exit times move between states.
// Transitions are immediate (no blending). Template fields: "controller" (resource
// path), "speed", "unscaledTime".
class Animator : public ComponentT<Animator> {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Starts over in the controller's default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Room for the bound nodes of every state of `controller` as well, for an animator
    // that will be given it later; a copy keeps the room.
    void MakeRoomFor(const AnimatorController& controller);
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool UnscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Jumps to a state at a point of its clip (0 the start, 1 the end); false for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    bool HasState(std::string_view state) const;
    bool HasClip(std::string_view clip) const;

    // Empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Time in the state over its clip's length: past 1 once a clip has played through
    // (a looping clip counts its rounds).
    float NormalizedTime() const;

    // Advances by a frame; the Animators module calls it.
    void Tick(float scaledDelta, float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    void Enter(int state, float normalizedTime);
    void Sample();
    float ClipLength() const;
    const AnimClip* CurrentClip() const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1.0f;
    bool unscaled_ = false;
    int state_ = -1;
    float time_ = 0.0f;
    std::vector<std::string> triggers_;
    std::vector<Ref<Node>> bound_;  // the nodes of the current clip's curves

    // Animators that exist, enabled or not: the list of enabled ones has room for all.
    static inline std::size_t existing_ = 0;
    static void Made();
};

// Runs the enabled animators once a frame, after the components' Update.
class Animators : public Module {
public:
    static Animators* TryGet();
    void Add(Animator* animator) { list_.Add(animator); }
    void Remove(Animator* animator) { list_.Remove(animator); }
    // Called as animators are made, so that enabling one later does not grow the list.
    void Reserve(std::size_t animators) { list_.Reserve(animators); }
    void PostUpdate() override;

private:
    ActiveList<Animator> list_;
};

}  // namespace engine
