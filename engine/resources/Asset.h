#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Something loaded by resource path and shared through the cache.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& ResourcePath() const { return resourcePath_; }
    void SetResourcePath(std::string path) { resourcePath_ = std::move(path); }

private:
    std::string resourcePath_;
};

// A parsed JSON resource (templates, tables, texts), with the file it came from.
class JsonAsset : public Asset {
public:
    JsonAsset(nlohmann::json root, std::string file) : root_(std::move(root)), file_(std::move(file)) {}
    const nlohmann::json& Root() const { return root_; }
    const std::string& File() const { return file_; }

private:
    nlohmann::json root_;
    std::string file_;
};

// A node template: a JSON node tree.
class NodeTemplate : public JsonAsset {
public:
    using JsonAsset::JsonAsset;
};

}  // namespace engine
