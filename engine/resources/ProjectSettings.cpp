/*
 * Holds the project's layer, sorting layer and tag names, starting from defaults that the JSON
 * replaces section by section. LoadFile parses and hands over to LoadJson, which also keeps the
 * whole document for other readers; both turn JSON errors into ContentError with the file name. An
 * index is a position in these lists.
 */
#include "engine/resources/ProjectSettings.h"

#include <fstream>

#include "engine/core/ContentError.h"

namespace engine {

ProjectSettings::ProjectSettings() {
    layers_[0] = "Default";
    sortingLayers_ = {"Default"};
    tags_ = {"Untagged"};
}

void ProjectSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
    LoadJson(root, file.string());
}

void ProjectSettings::LoadJson(const nlohmann::json& root, const std::string& file) {
    file_ = file;
    raw_ = root;
    try {
        if (root.contains("layers")) {
            const auto& layers = root.at("layers");
            if (layers.is_array()) {
                // In list form the position is the index: entries past the 32nd are ignored, and
                // one that is not text empties its slot.
                for (std::size_t i = 0; i < layers.size() && i < layers_.size(); ++i)
                    layers_[i] = layers[i].is_string() ? layers[i].get<std::string>() : "";
            } else {
                // In object form {"Water": 4} puts "Water" in slot 4; slots not mentioned keep
                // their names, such as "Default" in slot 0.
                for (auto it = layers.begin(); it != layers.end(); ++it) {
                    const int index = it.value().get<int>();
                    if (index < 0 || index >= 32) throw ContentError(file + ": layers." + it.key() + ": index out of 0-31");
                    layers_[static_cast<std::size_t>(index)] = it.key();
                }
            }
        }
        if (root.contains("sortingLayers")) sortingLayers_ = root.at("sortingLayers").get<std::vector<std::string>>();
        if (root.contains("tags")) tags_ = root.at("tags").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file + ": " + e.what());
    }
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Unused slots hold empty strings, so an empty name must not match the first of them.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::LayerName(int index) const {
    // Static, so the reference returned for an index out of range stays valid.
    static const std::string none;
    return index >= 0 && index < 32 ? layers_[static_cast<std::size_t>(index)] : none;
}

int ProjectSettings::SortingLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
