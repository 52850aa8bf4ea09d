/*
 * Ties components to the running engine: enabling, deferred destruction, timed work and the order
 * of lifecycle hooks. Timed work is passed to the engine's scheduler with the component as owner,
 * so it can be stopped by owner. Activate wakes a component once, lists it for updates and calls
 * OnEnable; Deactivate undoes the listing, and Retire adds OnDestroy and the final cleanup.
 * Without a current engine, the calls that need one throw.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Hooks.h"
#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Only the enabled flag carries over; node, awoken, started and listed state begin at their
// defaults, so a clone goes through its own Awake and Start.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive node only the flag changes; Activate reads it when the node becomes active.
    if (!node_ || !node_->ActiveInHierarchy() || destroying_) return;
    if (enabled) {
        hooks::Activate(this);
    } else {
        // False leaves running sequences alone, as only the component is disabled, not its node.
        hooks::Deactivate(this, false);
    }
}

void Component::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    // Set at once, so a repeated call queues nothing more and Activate refuses the component while
    // it waits.
    component->destroying_ = true;
    ++Node::hierarchyEpoch_;  // lookups skip a component being destroyed
    if (component->node_) Node::TreeChanged(component->node_, nullptr, component);
    Engine::Current().QueueDestroy(component);
}

std::string Component::TypeName() const {
    if (const std::string* registered = ComponentRegistry::NameOf(typeid(*this))) return *registered;
    int status = 0;
    // The demangler returns malloc'd memory or null, and free takes both. A name such as
    // N6engine11AudioSourceE becomes engine::AudioSource.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    return name;
}

void Component::Read(const nlohmann::json&, TemplateReader&) {}

SequenceId Component::StartSequence(Sequence sequence) { return Engine::Current().Sequences().Start(this, std::move(sequence)); }
void Component::StopSequence(SequenceId id) { Engine::Current().Sequences().Stop(id); }
void Component::StopAllSequences() { Engine::Current().Sequences().StopOwner(this); }
bool Component::IsSequenceRunning(SequenceId id) const { return Engine::Current().Sequences().IsRunning(id); }

void Component::Schedule(std::string name, float delaySeconds, std::function<void()> call) {
    Engine& engine = Engine::Current();
    // The interval of -1 marks a call that does not repeat. At game time 10 a delay of 2.5 makes
    // it due at 12.5.
    engine.Sequences().AddCall(this, std::move(name), engine.Timing().GameTime() + delaySeconds, -1.0, std::move(call));
}

void Component::ScheduleRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> call) {
    Engine& engine = Engine::Current();
    // A negative interval is raised to 0 so it cannot be taken for that one-time mark.
    engine.Sequences().AddCall(this, std::move(name), engine.Timing().GameTime() + delaySeconds,
                               intervalSeconds < 0.0f ? 0.0 : intervalSeconds, std::move(call));
}

void Component::Cancel(std::string_view name) { Engine::Current().Sequences().CancelCalls(this, name); }
void Component::CancelAll() { Engine::Current().Sequences().CancelAllCalls(this); }
bool Component::IsScheduled(std::string_view name) const { return Engine::Current().Sequences().HasCall(this, name); }

namespace hooks {

std::string Describe(const Component* component, const char* hook) {
    std::string text = hook;
    if (!component) return text;
    text += " on ";
    text += component->GetNode() ? component->GetNode()->Path() : std::string("<no node>");
    text += " (" + component->TypeName() + ")";
    return text;
}

void ReportFailure(const Component* component, const char* hook, const std::exception* error) {
    // A null error stands for something thrown that is not a std::exception.
    Log::Error(Describe(component, hook) + " failed: " + (error ? error->what() : "unknown exception"));
}

void Activate(Component* c) {
    Node* node = c->GetNode();
    if (!node || !node->ActiveInHierarchy() || c->IsDestroying()) return;
    if (!c->HasAwoken()) {
        // Set before the hook runs, so an Awake that re-enters here or throws is not called again.
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Checked afresh because Awake may have disabled the component, deactivated the node or
    // already caused the listing.
    if (c->Enabled() && !c->listed_ && node->ActiveInHierarchy()) {
        Engine::Current().Updatables().Add(c);
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void Deactivate(Component* c, bool nodeGoing) {
    // Done even for an unlisted component, since a disabled one may still own sequences. Delayed
    // calls are kept until Retire.
    if (nodeGoing) Engine::Current().Sequences().StopOwner(c);
    // Keeps OnDisable paired with an earlier listing.
    if (!c->listed_) return;
    Engine::Current().Updatables().Remove(c);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void Retire(Component* c) {
    Deactivate(c, true);
    if (c->HasAwoken()) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    Scheduler& scheduler = Engine::Current().Sequences();
    // Repeated after Deactivate because OnDisable or OnDestroy may have started new sequences.
    scheduler.StopOwner(c);
    scheduler.CancelAllCalls(c);
}

}  // namespace hooks
}  // namespace engine
