#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/Asset.h"

namespace engine {
class Resources;
}

namespace TarnGame {

// Base of every configuration data asset. A data asset is a JSON resource whose
// "type" names its kind; the rest of the document holds its fields. Assets are
// always held by shared_ptr, so an asset's Init can publish itself as its kind's
// instance (shared_from_this) and outlive the resource cache's releases.
class TarnScriptableObject : public engine::Asset, public std::enable_shared_from_this<TarnScriptableObject> {
public:
    ~TarnScriptableObject() override = default;
    // Publishes the asset as its kind's instance and builds its lookups.
    virtual void Init() {}
    // Reads the authored fields; throws engine::ContentError naming `file` and the field.
    virtual void Read(const nlohmann::json& root, const std::string& file) = 0;
    // The file the asset was read from, for messages about its content.
    const std::string& File() const { return file_; }

protected:
    std::string file_;
};

// The kinds of data asset, by the "type" their files carry.
class DataAssetTypes {
public:
    using Factory = std::function<std::shared_ptr<TarnScriptableObject>()>;
    template <class T>
    static void Register(std::string type) {
        Add(std::move(type), [] { return std::make_shared<T>(); });
    }
    static void Add(std::string type, Factory factory);
    static std::shared_ptr<TarnScriptableObject> Create(std::string_view type);
};

// Lets Resources load TarnScriptableObject assets ("Data/StrategyGameData" is
// Resources/Data/StrategyGameData.json).
void InstallDataAssetLoader(engine::Resources& resources);

}  // namespace TarnGame
