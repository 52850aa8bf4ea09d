#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class Component;

// Maps the type names that templates use to component factories. Each layer
// registers its types from one function (static registrars would be dropped by
// the linker from static libraries).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    }
    static void Add(std::string name, const std::type_info& type, Factory factory);
    // Nothing when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static const std::string* NameOf(const std::type_info& type);
};

// Registers the engine's own component types.
void RegisterEngineComponents();

}  // namespace engine
