#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class ProjectSettings;

// Layer names and masks from the running engine's project settings.
class LayerMask {
public:
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing (one warning each).
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);

    // The layer of that name, or Default (0) with one warning per unknown name.
    static int LayerOrDefault(const ProjectSettings& settings, std::string_view name, std::string_view where);
    // Forgets which unknown names were already warned about.
    static void ResetWarnings();
};

}  // namespace engine
