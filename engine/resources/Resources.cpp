/*
 * Loads assets by type and resource path and shares them through a cache keyed on both. LoadAs
 * does the work: on a miss it picks the loader registered for the type, checks the path, runs the
 * loader and stores the result. Asynchronous requests are queued and go through the same LoadAs in
 * a later frame's PreUpdate. InstallResources adds the module to the engine and connects scene
 * loading to it.
 */
#include "engine/resources/Resources.h"

#include <optional>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/WholeFile.h"
#include "engine/resources/SceneLoader.h"

namespace engine {

Resources::Resources(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
    // A loader returns null when there is no file, which LoadAs reports as a warning; unreadable
    // or malformed content throws instead.
    RegisterLoader<JsonAsset>([](Resources& r, const std::string& path) -> std::shared_ptr<Asset> {
        auto file = r.FindFile(path, {".json"});
        if (file.empty()) return nullptr;
        return std::make_shared<JsonAsset>(ReadJsonFile(file), file.string());
    });
    RegisterLoader<NodeTemplate>([](Resources& r, const std::string& path) -> std::shared_ptr<Asset> {
        auto file = r.FindFile(path, {".json"});
        if (file.empty()) return nullptr;
        return std::make_shared<NodeTemplate>(ReadJsonFile(file), file.string());
    });
    settings_.LoadFile(assetsDir_ / "ProjectSettings.json");
}

Resources& Resources::Get() {
    Resources* resources = Engine::Current().GetModule<Resources>();
    if (!resources) throw std::logic_error("the engine has no resources module");
    return *resources;
}

// Gives null where Get would throw, so templates can be built without an engine or a resources
// module.
const ProjectSettings* Resources::CurrentSettings() {
    Engine* engine = Engine::TryCurrent();
    Resources* resources = engine ? engine->GetModule<Resources>() : nullptr;
    return resources ? &resources->Settings() : nullptr;
}

// Accepts relative paths with forward slashes and plain segments: "ui/menu" passes, while "/ui",
// "../menu" and "ui//menu" do not.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes the end, so "ui/" yields a last, empty segment and is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path.find('\0') == std::string_view::npos;
}

std::filesystem::path Resources::FindFile(std::string_view path, std::initializer_list<const char*> extensions) const {
    if (!IsSafePath(path)) return {};
    const std::filesystem::path base = assetsDir_ / "Resources" / std::filesystem::path(std::string(path));
    for (const char* ext : extensions) {
        std::filesystem::path file = base;
        // Appends the text as it is, so "hero.v2" becomes "hero.v2.json"; replacing the extension
        // would lose ".v2".
        file += ext;
        // With an error code, a file system error counts as no match instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

nlohmann::json Resources::ReadJsonFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> bytes = whole_file::Read(file, error);
    if (!bytes) throw ContentError(file.string() + ": cannot be read");
    return ParseJson(*bytes, file.string());
}

nlohmann::json Resources::ParseJson(std::string_view bytes, const std::string& file) {
    // Parsed from memory: the stream reader costs several times more per character.
    try {
        return nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file + ": " + e.what());
    }
}

std::shared_ptr<Asset> Resources::LoadAs(std::type_index type, std::string_view path) {
    // The type is part of the key, so one path loaded as JsonAsset and as NodeTemplate gives two
    // separate entries.
    const std::pair<std::type_index, std::string> key{type, std::string(path)};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        Log::Error("no loader for the asset type of " + key.second);
        return nullptr;
    }
    if (!IsSafePath(path)) {
        Log::Warning("invalid resource path: " + key.second);
        return nullptr;
    }
    // Counts loader runs, failed ones included, but not cache hits or refused paths.
    ++reads_;
    std::shared_ptr<Asset> asset = loader->second(*this, key.second);
    // Failures are not cached, so the next request looks for the file again.
    if (!asset) {
        Log::Warning("resource not found: " + key.second);
        return nullptr;
    }
    asset->SetResourcePath(key.second);
    cache_[key] = asset;
    return asset;
}

std::shared_ptr<LoadRequest> Resources::LoadAsyncAs(std::type_index type, std::string_view path) {
    auto request = std::make_shared<LoadRequest>();
    request->path = std::string(path);
    request->type = type;
    request->requestedFrame = Engine::Current().FrameCount();
    pending_.push_back(request);
    return request;
}

bool Resources::IsCached(std::type_index type, std::string_view path) const {
    return cache_.contains({type, std::string(path)});
}

void Resources::PreUpdate() {
    if (pending_.empty()) return;
    const int frame = Engine::Current().FrameCount();
    std::vector<std::shared_ptr<LoadRequest>> waiting;
    for (auto& request : pending_) {
        // A request made in frame 10 is kept back while the count is 10 and loaded once it reads
        // 11, so it never completes within the frame that asked.
        if (request->requestedFrame >= frame) {
            waiting.push_back(request);
            continue;
        }
        try {
            request->asset = LoadAs(request->type, request->path);
        } catch (const std::exception& e) {
            // The exception stops here so the other requests still run; this one is marked done
            // with no asset set.
            Log::Error(e.what());
        }
        request->isDone = true;
    }
    pending_.swap(waiting);
}

std::size_t Resources::UnloadUnused() {
    // A count of 1 means the cache is the only owner, so assets still held elsewhere stay and
    // remain shared.
    return std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

Resources& InstallResources(Engine& engine) {
    Resources& resources = engine.EmplaceModule<Resources>(engine.Config().assetsDir);
    // The lambda keeps a reference to the module, which must therefore outlive every scene load
    // made through it.
    engine.Scenes().SetLoader([&resources](const std::string& name, Scene& scene) { LoadSceneFile(resources, name, scene); });
    return resources;
}

}  // namespace engine
