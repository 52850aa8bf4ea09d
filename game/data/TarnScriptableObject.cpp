/*
 * Turns JSON files into data assets through a table of factories keyed by the file's "type". The
 * loader finds the file, parses it, asks DataAssetTypes for an object of that kind and lets the
 * object read its own fields. A kind must therefore be registered before the first file of that
 * kind is loaded.
 */
#include "game/data/TarnScriptableObject.h"

#include <map>

#include "engine/core/ContentError.h"
#include "engine/resources/Resources.h"

namespace TarnGame {
namespace {
// Built on first use, so registration works however early it runs. The transparent comparison lets
// Create search with a string_view without making a string.
std::map<std::string, DataAssetTypes::Factory, std::less<>>& Factories() {
    static std::map<std::string, DataAssetTypes::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

// Adding a type twice keeps the later factory.
void DataAssetTypes::Add(std::string type, Factory factory) { Factories()[std::move(type)] = std::move(factory); }

std::shared_ptr<TarnScriptableObject> DataAssetTypes::Create(std::string_view type) {
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : it->second();
}

void InstallDataAssetLoader(engine::Resources& resources) {
    resources.RegisterLoader<TarnScriptableObject>(
        [](engine::Resources& r, const std::string& path) -> std::shared_ptr<engine::Asset> {
            const auto file = r.FindFile(path, {".json"});
            // A missing file gives null, while a file with an unknown type throws.
            if (file.empty()) return nullptr;
            const nlohmann::json root = engine::Resources::ReadJsonFile(file);
            const auto named = root.is_object() ? root.find("type") : root.end();
            const std::string type = named != root.end() && named->is_string() ? named->get<std::string>() : std::string();
            std::shared_ptr<TarnScriptableObject> asset = DataAssetTypes::Create(type);
            if (!asset) throw engine::ContentError(file.string() + ": unknown data asset type '" + type + "'");
            asset->Read(root, file.string());
            return asset;
        });
}

}  // namespace TarnGame
