/*
 * Keeps two process-wide tables, one from template name to factory, the other from C++ type back
 * to name; Add fills both and the lookups only read them.
 */
#include "engine/resources/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& Instance() {
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Add(std::string name, const std::type_info& type, Factory factory) {
    Registry& registry = Instance();
    // The name is copied here because the next line moves it away. Adding a name again replaces
    // its factory, while a type added under two names keeps both factories but reports the later
    // name.
    registry.names[std::type_index(type)] = name;
    registry.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    Registry& registry = Instance();
    auto it = registry.factories.find(name);
    return it == registry.factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Instance().factories.contains(name); }

const std::string* ComponentRegistry::NameOf(const std::type_info& type) {
    Registry& registry = Instance();
    auto it = registry.names.find(std::type_index(type));
    return it == registry.names.end() ? nullptr : &it->second;
}

}  // namespace engine
