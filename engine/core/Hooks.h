#pragma once
#include <exception>
#include <string>

namespace engine {

class Component;

// The lifecycle transitions of a component and the guarded call of its hooks.
namespace hooks {

// "Update on Root/Child (TypeName)" for log lines.
std::string Describe(const Component* component, const char* hook);
void ReportFailure(const Component* component, const char* hook, const std::exception* error);

// Calls `(component->*hook)()`; an exception is logged and swallowed.
template <class Fn>
void Guarded(Component* component, const char* hookName, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportFailure(component, hookName, &e);
    } catch (...) {
        ReportFailure(component, hookName, nullptr);
    }
}

// Awake (once) and OnEnable when the component's node is active and it is enabled.
void Activate(Component* component);
// OnDisable when it was enabled and listed; stops its sequences when `nodeGoing`.
void Deactivate(Component* component, bool nodeGoing);
// Deactivate, then OnDestroy if it woke, then drop its sequences and calls.
void Retire(Component* component);

}  // namespace hooks
}  // namespace engine
