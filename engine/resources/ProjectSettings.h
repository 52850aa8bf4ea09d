#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// assets/ProjectSettings.json: named layers, sorting layers, tags and whatever
// else the engine's services read from it (they take their own sections from Raw()).
class ProjectSettings {
public:
    ProjectSettings();
    // Reads the file; a missing file leaves the defaults, a malformed one throws ContentError.
    void LoadFile(const std::filesystem::path& file);
    void LoadJson(const nlohmann::json& root, const std::string& file);

    // -1 when the name is unknown.
    int LayerIndex(std::string_view name) const;
    const std::string& LayerName(int index) const;
    int SortingLayerIndex(std::string_view name) const;
    const std::vector<std::string>& SortingLayers() const { return sortingLayers_; }
    const std::vector<std::string>& Tags() const { return tags_; }
    const nlohmann::json& Raw() const { return raw_; }
    const std::string& File() const { return file_; }

private:
    std::array<std::string, 32> layers_;
    std::vector<std::string> sortingLayers_;
    std::vector<std::string> tags_;
    nlohmann::json raw_ = nlohmann::json::object();
    std::string file_;
};

}  // namespace engine
