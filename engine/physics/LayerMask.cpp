/*
 * Translates between layer names and indices through the current project settings, and builds bit
 * masks from names. Unknown names are reported through one shared set of names already warned
 * about, so the mask builder and the default lookup silence each other's repeats until the set is
 * cleared.
 */
#include "engine/physics/LayerMask.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::set<std::string, std::less<>>& Warned() {
    // The transparent comparator lets find take a string_view without building a string.
    static std::set<std::string, std::less<>> names;
    return names;
}

void WarnOnce(std::string_view name, const std::string& text) {
    auto& warned = Warned();
    if (warned.find(name) != warned.end()) return;
    warned.emplace(name);
    Log::Warning(text);
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // With no settings at hand, only "Default" resolves, to layer 0.
    const ProjectSettings* settings = Resources::CurrentSettings();
    if (settings) return settings->LayerIndex(name);
    return name == "Default" ? 0 : -1;
}

std::string LayerMask::LayerToName(int layer) {
    const ProjectSettings* settings = Resources::CurrentSettings();
    if (settings) return settings->LayerName(layer);
    return layer == 0 ? "Default" : "";
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            WarnOnce(name, "unknown layer '" + std::string(name) + "' left out of a layer mask");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. Shifting an unsigned one keeps layer 31 well defined; its
        // mask turns negative in the signed result.
        mask |= 1u << layer;
    }
    return static_cast<std::int32_t>(mask);
}

int LayerMask::LayerOrDefault(const ProjectSettings& settings, std::string_view name, std::string_view where) {
    const int layer = settings.LayerIndex(name);
    if (layer >= 0) return layer;
    // Only the name is the key, so the same unknown name from another `where` stays silent.
    WarnOnce(name, std::string(where.empty() ? "project settings" : where) + ": unknown layer '" + std::string(name) +
                       "', using Default");
    return 0;
}

void LayerMask::ResetWarnings() { Warned().clear(); }

}  // namespace engine
