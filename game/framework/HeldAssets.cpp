/*
 * Loads templates and the assets they name ahead of use, and keeps them referenced until Clear.
 * Template reads the JSON tree of a template, collects the paths of sprites, nested templates and
 * skeletons, and loads each, calling itself for nested templates. One list holds the loaded
 * assets, and a set of paths stops a template from being walked twice.
 */
#include "game/framework/HeldAssets.h"

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "skeleton/SkeletonData.h"

namespace TarnGame {
namespace {

constexpr const char* kSkeletonField = "skeletonData";
constexpr const char* kSpriteField = "sprite";
// A child built from a template of its own.
constexpr const char* kTemplateField = "template";

// The paths a template's components name in `field`, anywhere in its tree.
void CollectField(const nlohmann::json& value, std::string_view field, std::vector<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            // Only a string under the key counts as a path. If the key holds an object or array,
            // that is searched instead, so {"sprite": {"sprite": "a"}} yields just "a".
            if (key == field && item.is_string())
                out.push_back(item.get<std::string>());
            else
                CollectField(item, field, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) CollectField(item, field, out);
    }
}

}  // namespace

void HeldAssets::Sprite(const std::string& path) {
    try {
        if (auto sprite = engine::Resources::Get().Load<engine::Sprite>(path)) held_.push_back(std::move(sprite));
    } catch (const std::exception&) {
        // A sprite that can't be read is reported where it is shown.
    }
}

void HeldAssets::Clear() {
    // Both go together: a path left in the set would make Template return early although its
    // assets were no longer held.
    templates_.clear();
    held_.clear();
}

void HeldAssets::Template(const std::string& path) {
    // The path is recorded before loading, which also ends loops: if A nests B and B nests A, the
    // second visit to A returns here. A template that gives null is not tried again until Clear.
    if (!templates_.insert(path).second) return;
    engine::Resources& resources = engine::Resources::Get();
    auto nodeTemplate = resources.Load<engine::NodeTemplate>(path);
    if (!nodeTemplate) return;
    std::vector<std::string> skeletons, sprites, nested;
    // All paths are copied out first, because nodeTemplate is moved into the list before they are
    // used.
    CollectField(nodeTemplate->Root(), kSkeletonField, skeletons);
    CollectField(nodeTemplate->Root(), kSpriteField, sprites);
    CollectField(nodeTemplate->Root(), kTemplateField, nested);
    held_.push_back(std::move(nodeTemplate));
    for (const std::string& sprite : sprites) Sprite(sprite);
    for (const std::string& child : nested) Template(child);
    for (const std::string& skeletonPath : skeletons) {
        auto skeletonData = resources.Load<skeleton::SkeletonData>(skeletonPath);
        if (!skeletonData) continue;
        // The image path is read from the skeleton data, so this must come before that pointer is
        // moved into the list.
        if (!skeletonData->image.empty())
            if (auto image = resources.Load<engine::Texture>(skeletonData->image)) held_.push_back(std::move(image));
        held_.push_back(std::move(skeletonData));
    }
}

}  // namespace TarnGame
