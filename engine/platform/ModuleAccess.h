#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// The platform's static shorthands (Preferences::GetInt, Input::GetKey, ...) reach
// their module in the running engine through this. A missing module is a set-up
// mistake, not a state to paper over: it throws, and the hook boundary logs it.
template <class T>
T& RequireModule(const char* moduleName) {
    T* module = Engine::Current().GetModule<T>();
    if (!module)
        throw std::logic_error(std::string(moduleName) + " is not installed in the running engine (engine::InstallPlatform)");
    return *module;
}

}  // namespace engine
