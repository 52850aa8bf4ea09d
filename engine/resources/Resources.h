#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Module.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ProjectSettings.h"

namespace engine {

class Engine;

// An asynchronous load: done on a later frame, with the asset (or nothing).
struct LoadRequest {
    std::string path;
    std::type_index type = typeid(void);
    int requestedFrame = 0;
    bool isDone = false;
    std::shared_ptr<Asset> asset;
    float Progress() const { return isDone ? 1.0f : 0.0f; }
};

// Loads assets by resource path ("Prefab/Framework" is Resources/Prefab/Framework.json
// under the assets folder), caches them, and releases what nobody holds any more.
// Each asset type has a loader; the engine registers JSON, templates and the
// project settings, later layers their own.
class Resources : public Module {
public:
    using Loader = std::function<std::shared_ptr<Asset>(Resources&, const std::string& path)>;

    explicit Resources(std::filesystem::path assetsDir);
    static Resources& Get();
    // The running engine's project settings; none without an engine or resources.
    static const ProjectSettings* CurrentSettings();

    const std::filesystem::path& AssetsDir() const { return assetsDir_; }
    // The file for a resource path with one of these extensions, or empty.
    std::filesystem::path FindFile(std::string_view path, std::initializer_list<const char*> extensions) const;
    // A resource path is a relative "/"-separated name without "..".
    static bool IsSafePath(std::string_view path);
    static nlohmann::json ReadJsonFile(const std::filesystem::path& file);
    // `bytes` read from `file`, parsed; throws ContentError naming the file.
    static nlohmann::json ParseJson(std::string_view bytes, const std::string& file);

    template <class T>
    void RegisterLoader(Loader loader) {
        loaders_[std::type_index(typeid(T))] = std::move(loader);
    }

    // Nothing, with a warning, when the resource does not exist. A malformed one throws ContentError.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAs(typeid(T), path));
    }
    template <class T>
    std::shared_ptr<LoadRequest> LoadAsync(std::string_view path) {
        return LoadAsyncAs(typeid(T), path);
    }
    std::shared_ptr<Asset> LoadAs(std::type_index type, std::string_view path);
    std::shared_ptr<LoadRequest> LoadAsyncAs(std::type_index type, std::string_view path);
    bool IsCached(std::type_index type, std::string_view path) const;
    // Drops cached assets that nothing outside the cache holds.
    std::size_t UnloadUnused();
    std::size_t CachedCount() const { return cache_.size(); }
    // How many assets have been read from the content folder so far (cache misses).
    std::size_t ReadCount() const { return reads_; }

    const ProjectSettings& Settings() const { return settings_; }
    ProjectSettings& MutableSettings() { return settings_; }

    void PreUpdate() override;

private:
    std::filesystem::path assetsDir_;
    ProjectSettings settings_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
    std::vector<std::shared_ptr<LoadRequest>> pending_;
    std::size_t reads_ = 0;
};

// Adds the resources module to the engine, with the scene loader.
Resources& InstallResources(Engine& engine);

}  // namespace engine
