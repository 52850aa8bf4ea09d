#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Life.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/UpdateList.h"

namespace engine {

class Node;
class Collider2D;
class TemplateReader;
class RefRemap;
class Component;
namespace hooks {
void Activate(Component*);
void Deactivate(Component*, bool);
void Retire(Component*);
}  // namespace hooks

// Behaviour attached to a node. The engine calls the hooks: Awake when the
// component first lives on an active node, OnEnable/OnDisable as it becomes
// active or inactive, Start before its first Update, Update/FixedUpdate/LateUpdate
// each frame while active and enabled, OnDestroy when it goes (if it woke).
// An exception thrown from a hook is logged with the node and component and the
// frame goes on.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node* GetNode() const { return node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;  // inline, below
    bool IsDestroying() const { return destroying_; }
    bool HasAwoken() const { return awoken_; }
    // Destruction takes effect at the end of the frame.
    static void Destroy(Component* component);

    // The name templates use for this type; unregistered types use the C++ name.
    virtual std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks' own bodies tell the engine that the class has none, so it
    // stops calling them; an override therefore never calls these.
    virtual void FixedUpdate() { LacksHook(UpdatePhase::Fixed); }
    virtual void Update() { LacksHook(UpdatePhase::Update); }
    virtual void LateUpdate() { LacksHook(UpdatePhase::Late); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // Reads the authored fields of a template; the default reads none.
    virtual void Read(const nlohmann::json& fields, TemplateReader& reader);
    // A copy of this component for a cloned node: the copy shares no engine state
    // with the original (no node, no sequences, no listeners).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Points the copy's references to nodes and components inside the cloned tree.
    virtual void RemapRefs(const RefRemap&) {}

    // Timed sequences, owned by this component. They stop when stopped here, when
    // the node is deactivated, and when the component is destroyed.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

    // Named delayed calls on game time; scheduling a name again adds another call.
    void Schedule(std::string name, float delaySeconds, std::function<void()> call);
    void ScheduleRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> call);
    void Cancel(std::string_view name);
    void CancelAll();
    bool IsScheduled(std::string_view name) const;

private:
    friend class Node;
    friend class Engine;
    friend class UpdateList;
    friend class Scheduler;
    friend void hooks::Activate(Component*);
    friend void hooks::Deactivate(Component*, bool);
    friend void hooks::Retire(Component*);

    void LacksHook(UpdatePhase phase) { lacksHook_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(phase)); }

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool listed_ = false;
    bool destroying_ = false;
    std::uint8_t lacksHook_ = 0;  // per phase: the class has no such hook
    std::uint8_t inPhase_ = 0;    // per phase: listed in the update list's phase
    std::uint32_t phaseSlot_[kUpdatePhaseCount] = {};
    std::uint32_t sequences_ = 0;  // running sequences it owns, so stopping none costs nothing
};

// Implements Clone by copy construction, for components whose fields copy as values.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#include "engine/core/Node.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
// Asked many times a frame by the services that walk components, so kept inline.
inline bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }
}  // namespace engine
