#pragma once
#include <string>

namespace TarnGame {

// A UI type by name and the resource path of its view's template.
struct UIConfig {
    std::string name;
    std::string resoucePath;
};

}  // namespace TarnGame
